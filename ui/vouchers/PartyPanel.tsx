// A voucher's party panel: its title with the add-party and edit buttons
// (both off until the voucher has lines), then label-and-value rows, an
// empty value shown as "---".
import { EditIcon, PlusIcon } from '../frame/icons';
import { IconButton } from '../frame/kit';
import { PanelRow } from './PanelRows';

export interface PartyPanelProps {
  part: string;
  title: string;
  editLabel: string;
  /** [label, field, value] per row. */
  rows: readonly (readonly [string, string, string])[];
  hasLines: boolean;
  onAddParty: () => void;
  onEdit: () => void;
}

export function PartyPanel({ part, title, editLabel, rows, hasLines, onAddParty, onEdit }: PartyPanelProps) {
  return (
    <section className="pw-vch-panel" data-part={part}>
      <div className="pw-vch-panel-head">
        <h2 className="pw-vch-panel-title">{title}</h2>
        <IconButton icon={PlusIcon} size="sm" color="emerald" aria-label="Add party" title="Add party" disabled={!hasLines} onClick={onAddParty} />
        <IconButton icon={EditIcon} size="sm" color="blue" aria-label={editLabel} title={editLabel} disabled={!hasLines} onClick={onEdit} />
      </div>
      {rows.map(([label, field, value]) => (
        <PanelRow key={field} label={label} field={field} value={value === '' ? '---' : value} />
      ))}
    </section>
  );
}
