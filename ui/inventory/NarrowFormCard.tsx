// The one-card editor of a small master (an add-on, a variant): its caption
// with the close button, two columns of fields, and SAVE at the foot.
import type { KeyboardEventHandler, ReactNode } from 'react';
import { CloseIcon } from '../frame/icons';
import { Button, Card, IconButton } from '../frame/kit';
import { goBack } from '../frame/navigation';
import './inventory.css';

export interface NarrowFormCardProps {
  page: string;
  caption: string;
  busy: boolean;
  onSave: () => void;
  onKeyDown?: KeyboardEventHandler;
  /** The fields. */
  children: ReactNode;
  /** The page's dialogs. */
  dialogs?: ReactNode;
}

export function NarrowFormCard({ page, caption, busy, onSave, onKeyDown, children, dialogs }: NarrowFormCardProps) {
  return (
    <div className="pw-inv-page" data-page={page}>
      <div className="pw-inv-form" onKeyDown={onKeyDown}>
        <Card className="pw-inv-narrow">
          <div className="pw-inv-section-head">
            <span className="pw-inv-caption">{caption}</span>
            <IconButton icon={CloseIcon} size="sm" variant="ghost" color="red" aria-label="Close" title="Close" onClick={goBack} />
          </div>
          <div className="pw-inv-fields pw-inv-fields-2">{children}</div>
          <div className="pw-inv-form-foot">
            <Button variant="primary" size="md" isLoading={busy} onClick={onSave}>
              SAVE
            </Button>
          </div>
        </Card>
      </div>
      {dialogs}
    </div>
  );
}
