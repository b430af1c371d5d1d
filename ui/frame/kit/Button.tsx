import type { ButtonHTMLAttributes, Ref } from 'react';
import { cx, pick } from './cx';
import { Spinner } from './Spinner';

const VARIANTS = ['primary', 'secondary', 'danger', 'ghost', 'outline'] as const;
const SIZES = ['sm', 'md', 'lg'] as const;

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: string;
  size?: string;
  fullWidth?: boolean;
  isLoading?: boolean;
  ref?: Ref<HTMLButtonElement>;
}

export function Button({ variant = 'primary', size = 'sm', fullWidth = false, isLoading = false, disabled, type = 'button', className, children, ref, ...rest }: ButtonProps) {
  const v = pick(variant, VARIANTS, 'primary');
  const s = size === undefined ? 'sm' : pick(size, SIZES, 'md');
  return (
    <button
      ref={ref}
      type={type}
      disabled={Boolean(disabled) || isLoading}
      aria-busy={isLoading || undefined}
      className={cx('pw-btn', `pw-btn-${v}`, `pw-btn-${s}`, fullWidth && 'pw-full', className)}
      {...rest}
    >
      {isLoading && <Spinner />}
      {children}
    </button>
  );
}
