import type { ButtonHTMLAttributes, Ref } from 'react';
import { cx, pick } from './cx';
import { renderIcon, type IconLike } from './iconSlot';

const VARIANTS = ['ghost', 'outline', 'primary', 'secondary', 'danger', 'warning'] as const;
const SIZES = { xs: 14, sm: 18, md: 20, lg: 24 } as const;
const TINTS = ['emerald', 'red', 'amber', 'blue'] as const;

export interface IconButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'color'> {
  icon?: IconLike;
  variant?: string;
  size?: string;
  color?: string;
  ref?: Ref<HTMLButtonElement>;
}

/** A square button holding one icon; give it an aria-label or title. */
export function IconButton({ icon, variant = 'ghost', size = 'md', disabled = false, color = 'emerald', className, children, type = 'button', ref, ...rest }: IconButtonProps) {
  const v = pick(variant, VARIANTS, 'ghost');
  const s = pick(size, Object.keys(SIZES) as (keyof typeof SIZES)[], 'md');
  const tint = (v === 'ghost' || v === 'outline') && pick(color, TINTS, 'emerald');
  return (
    <button ref={ref} type={type} disabled={disabled} className={cx('pw-iconbtn', `pw-iconbtn-${v}`, `pw-iconbtn-${s}`, tint && `pw-tint-${tint}`, className)} {...rest}>
      {icon != null ? renderIcon(icon, SIZES[s]) : children}
    </button>
  );
}
