import { isValidElement, type ReactNode } from 'react';
import type { IconComponent } from '../icons';

/** An icon given as a component (drawn at `size`) or as a ready node. */
export type IconLike = IconComponent | ReactNode;

export function renderIcon(icon: IconLike, size: number, className?: string): ReactNode {
  if (typeof icon === 'function') {
    const Icon = icon as IconComponent;
    return <Icon size={size} className={className} />;
  }
  if (isValidElement(icon) || icon == null || typeof icon !== 'object') return icon as ReactNode;
  return icon as ReactNode;
}
