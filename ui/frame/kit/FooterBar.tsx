import type { CSSProperties, HTMLAttributes, ReactNode } from 'react';
import { RupeeIcon } from '../icons';
import { cx } from './cx';
import { renderIcon, type IconLike } from './iconSlot';
import { Typography } from './Typography';

export function FooterBar({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <footer className={cx('pw-footer-bar', className)} {...rest} />;
}

export interface StatItemProps {
  icon?: IconLike;
  label: ReactNode;
  value: ReactNode;
  color?: string;
  /** CSS colours of the icon box. */
  iconBg?: string;
  iconColor?: string;
  className?: string;
  style?: CSSProperties;
}

export function StatItem({ icon, label, value, color = 'primary', iconBg, iconColor, className, style }: StatItemProps) {
  return (
    <div className={cx('pw-stat', className)} style={style}>
      {icon != null && (
        <span className="pw-stat-icon" style={{ background: iconBg, color: iconColor }}>
          {renderIcon(icon, 14)}
        </span>
      )}
      <Typography variant="sub1" weight="black" uppercase tracking="tighter" color={color}>
        {label} :
      </Typography>
      <Typography variant="sub1" weight="black" color="primary">
        {value}
      </Typography>
    </div>
  );
}

export interface AmountChipProps {
  label: ReactNode;
  value: ReactNode;
  icon?: IconLike;
  className?: string;
  style?: CSSProperties;
}

export function AmountChip({ label, value, icon = RupeeIcon, className, style }: AmountChipProps) {
  return (
    <div className={cx('pw-amount-chip', className)} style={style}>
      {icon != null && <span className="pw-amount-chip-icon">{renderIcon(icon, 16)}</span>}
      <Typography variant="sub1" weight="black" color="emerald" uppercase tracking="widest">
        {label} :
      </Typography>
      <Typography variant="h6" weight="black" color="primary" component="span">
        {value}
      </Typography>
    </div>
  );
}
