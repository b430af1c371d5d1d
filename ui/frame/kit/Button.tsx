import type { ButtonHTMLAttributes, Ref } from 'react';
import { cx, pick } from './cx';
import { SpinnerRing } from './Spinner';
import { useShownAfter } from './useShownAfter';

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
  // A loading button takes no press at once, but looks busy (dimmed, with its ring) only once
  // the work has run for a moment: a press done sooner changes nothing on the screen, and so
  // costs no frame while the work runs.
  const busyShown = useShownAfter(undefined, isLoading);
  return (
    <button
      ref={ref}
      type={type}
      disabled={Boolean(disabled) || isLoading}
      aria-busy={isLoading || undefined}
      className={cx('pw-btn', `pw-btn-${v}`, `pw-btn-${s}`, fullWidth && 'pw-full', isLoading && !disabled && !busyShown && 'pw-btn-waiting', className)}
      {...rest}
    >
      {busyShown && <SpinnerRing />}
      {children}
    </button>
  );
}
