import type { CSSProperties, ReactNode } from 'react';
import { CloseIcon } from '../icons';
import { goBack } from '../navigation';
import { Button } from './Button';
import { cx } from './cx';
import { renderIcon, type IconLike } from './iconSlot';
import { Typography } from './Typography';

export interface PageHeaderProps {
  icon?: IconLike;
  breadcrumb?: ReactNode;
  title?: ReactNode;
  closable?: boolean;
  /** Defaults to one step back in the address history. */
  onClose?: () => void;
  /** Background of the icon box (a CSS colour); teal by default. */
  iconBg?: string;
  className?: string;
  style?: CSSProperties;
  children?: ReactNode;
}

export function PageHeader({ icon, breadcrumb, title, closable = true, onClose, iconBg, className, style, children }: PageHeaderProps) {
  const close = onClose ?? goBack;
  return (
    <header className={cx('pw-page-header', className)} style={style}>
      <div className="pw-page-header-left">
        {icon != null && (
          <span className="pw-page-header-icon" style={iconBg ? { background: iconBg } : undefined}>
            {renderIcon(icon, 20)}
          </span>
        )}
        <div className="pw-page-header-titles">
          {breadcrumb != null && (
            <Typography variant="label" className="pw-page-header-crumb">
              {breadcrumb}
            </Typography>
          )}
          {title != null && (
            <Typography variant="h6" weight="black" uppercase tracking="tight" noWrap component="h1">
              {title}
            </Typography>
          )}
        </div>
      </div>
      <div className="pw-page-header-right">
        {children}
        {closable && (
          <Button variant="ghost" size="sm" className="pw-page-close" aria-label="Close" title="Close" onClick={close}>
            <CloseIcon size={18} />
          </Button>
        )}
      </div>
    </header>
  );
}
