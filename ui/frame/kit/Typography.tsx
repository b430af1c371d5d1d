import type { CSSProperties, ElementType, HTMLAttributes, ReactNode } from 'react';
import { cx } from './cx';

const VARIANTS = ['h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'sub1', 'sub2', 'body1', 'body2', 'cap', 'overline', 'label'] as const;
const COLORS = ['primary', 'secondary', 'muted', 'white', 'emerald', 'amber', 'red', 'blue'] as const;
const WEIGHTS = ['normal', 'medium', 'semibold', 'bold', 'black'] as const;
const ALIGNS = ['left', 'center', 'right', 'justify'] as const;
const TRACKING = ['tighter', 'tight', 'normal', 'wide', 'wider', 'widest'] as const;

export interface TypographyProps extends HTMLAttributes<HTMLElement> {
  variant?: string;
  component?: ElementType;
  color?: string;
  weight?: (typeof WEIGHTS)[number];
  align?: (typeof ALIGNS)[number];
  uppercase?: boolean;
  tracking?: (typeof TRACKING)[number];
  noWrap?: boolean;
  className?: string;
  style?: CSSProperties;
  children?: ReactNode;
}

function has<T extends string>(list: readonly T[], v: string | undefined): v is T {
  return v !== undefined && (list as readonly string[]).includes(v);
}

export function Typography({ variant = 'body1', component, color, weight, align, uppercase = false, tracking, noWrap = false, className, children, ...rest }: TypographyProps) {
  const Tag: ElementType = component ?? (/^h[1-6]$/.test(variant) ? (variant as 'h1') : 'span');
  const colorClass = color === undefined ? undefined : has(COLORS, color) ? `pw-c-${color}` : color;
  return (
    <Tag
      className={cx(
        'pw-typo',
        has(VARIANTS, variant) && `pw-t-${variant}`,
        colorClass,
        has(WEIGHTS, weight) && `pw-w-${weight}`,
        has(ALIGNS, align) && `pw-a-${align}`,
        has(TRACKING, tracking) && `pw-tr-${tracking}`,
        uppercase && 'pw-upper',
        noWrap && 'pw-nowrap',
        className,
      )}
      {...rest}
    >
      {children}
    </Tag>
  );
}
