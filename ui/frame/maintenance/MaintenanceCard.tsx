// The card the maintenance pages (backup, update download) stand on: centred
// on a light grey area, headed by a tinted icon box, a title and a line.
import type { ReactNode } from 'react';
import type { IconComponent } from '../icons';
import { Card, Typography } from '../kit';
import './maintenance.css';

export interface MaintenanceCardProps {
  icon: IconComponent;
  tint: 'emerald' | 'blue';
  title: string;
  subtitle: string;
  children: ReactNode;
}

export function MaintenanceCard({ icon: Icon, tint, title, subtitle, children }: MaintenanceCardProps) {
  return (
    <div className="pw-maint">
      <Card className="pw-maint-card">
        <div className="pw-maint-head">
          <span className={`pw-maint-icon pw-maint-${tint}`}>
            <Icon size={24} />
          </span>
          <div>
            <Typography variant="h5" weight="black">
              {title}
            </Typography>
            <Typography variant="label" color="muted" component="div">
              {subtitle}
            </Typography>
          </div>
        </div>
        <div className="pw-maint-body">{children}</div>
      </Card>
    </div>
  );
}
