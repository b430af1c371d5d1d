// What the line grids of purchase, production and consumption share: the
// quantity with its unit and the "ACTION" column of edit and remove buttons.
import { text } from '../../db/values';
import { EditIcon, TrashIcon } from '../../frame/icons';
import { IconButton, type GridColumn } from '../../frame/kit';
import type { VoucherLineRecord } from '../records';

export interface LineActions {
  onEdit: (line: VoucherLineRecord) => void;
  onRemove: (line: VoucherLineRecord) => void;
  disabled?: boolean;
}

/** The edit and remove buttons of a line grid's "ACTION" column. */
export function lineActionColumn({ onEdit, onRemove, disabled = false }: LineActions): GridColumn<VoucherLineRecord> {
  return {
    name: 'ACTION',
    actions: true,
    width: '84px',
    center: true,
    cell: (line) => (
      <span className="pw-stk-actions">
        <IconButton icon={EditIcon} size="sm" color="blue" aria-label="Edit line" title="Edit line" disabled={disabled} onClick={() => onEdit(line)} />
        <IconButton icon={TrashIcon} size="sm" color="red" aria-label="Remove line" title="Remove line" disabled={disabled} onClick={() => onRemove(line)} />
      </span>
    ),
  };
}

export const lineQtyText = (qty: unknown, line: VoucherLineRecord): string => `${text(qty)} ${text(line.unit)}`.trim();
