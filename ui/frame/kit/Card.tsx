import type { HTMLAttributes, Ref } from 'react';
import { cx } from './cx';

type DivProps = HTMLAttributes<HTMLDivElement> & { ref?: Ref<HTMLDivElement> };

export function Card({ className, ...rest }: DivProps) {
  return <div className={cx('pw-card', className)} {...rest} />;
}
export function CardHeader({ className, ...rest }: DivProps) {
  return <div className={cx('pw-card-header', className)} {...rest} />;
}
export function CardTitle({ className, ...rest }: HTMLAttributes<HTMLHeadingElement> & { ref?: Ref<HTMLHeadingElement> }) {
  return <h3 className={cx('pw-card-title', className)} {...rest} />;
}
export function CardDescription({ className, ...rest }: HTMLAttributes<HTMLParagraphElement> & { ref?: Ref<HTMLParagraphElement> }) {
  return <p className={cx('pw-card-desc', className)} {...rest} />;
}
export function CardContent({ className, ...rest }: DivProps) {
  return <div className={cx('pw-card-content', className)} {...rest} />;
}
export function CardFooter({ className, ...rest }: DivProps) {
  return <div className={cx('pw-card-footer', className)} {...rest} />;
}
