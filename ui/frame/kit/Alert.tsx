import type { HTMLAttributes, ReactNode } from 'react';
import { CircleAlertIcon } from '../icons';
import { cx, pick } from './cx';
import { renderIcon, type IconLike } from './iconSlot';

const VARIANTS = ['default', 'info', 'success', 'warning', 'error'] as const;

export interface AlertProps extends HTMLAttributes<HTMLDivElement> {
  message?: ReactNode;
  variant?: string;
  /** Pass null for a text-only box. */
  icon?: IconLike;
}

export function Alert({ message, variant = 'default', icon = CircleAlertIcon, className, children, ...rest }: AlertProps) {
  const v = pick(variant, VARIANTS, 'default');
  return (
    <div role="alert" className={cx('pw-alert', `pw-alert-${v}`, className)} {...rest}>
      {icon != null && icon !== false && <span className="pw-alert-icon">{renderIcon(icon, 16)}</span>}
      <div className="pw-alert-text">{message ?? children}</div>
    </div>
  );
}
