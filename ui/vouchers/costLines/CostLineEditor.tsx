// The line being added or changed on a purchase, production or consumption
// voucher: quantity, cost with and without taxes, and the amount, each
// worked out from the others as a key is released in it. Enter moves to the
// next field; Enter in "Amount" saves. The fields start afresh whenever the
// source (a new pick, or a line to edit) changes.
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { formatAmount } from '../../db/formats';
import { num, text } from '../../db/values';
import { CloseIcon } from '../../frame/icons';
import { Alert, Button, IconButton, TextField, focusNavHandler } from '../../frame/kit';
import {
  canSave,
  costDecimals,
  costRate,
  entryProblem,
  released,
  RESTING_KEYS,
  startingEntry,
  typed,
  type CostEntry,
  type CostField,
  type CostSource,
} from './costLine';

export interface CostLineEditorProps {
  source: CostSource;
  busy: boolean;
  /** Why the last save failed, from the page. */
  error: string;
  onSave: (entry: CostEntry) => void;
  onClose: () => void;
}

const FIELDS: { field: CostField; label: string; name: string }[] = [
  { field: 'qty', label: 'Quantity', name: 'qnty' },
  { field: 'incl', label: 'Cost Incl.', name: 'cost_incl' },
  { field: 'excl', label: 'Cost Excl.', name: 'cost_excl' },
  { field: 'amount', label: 'Amount', name: 'amount' },
];

/** "GST 5.00% | VAT 0.00% | S.Chrg 0.00% | Unit : KG" */
export function costCaption(source: CostSource): string {
  const s = source.kind === 'edit' ? source.line : source.row;
  const service = source.kind === 'edit' ? num(source.line.schrg_p) : 0;
  const unit = text(s.unit);
  return `GST ${formatAmount(s.gst_p)}% | VAT ${formatAmount(s.vat_p)}% | S.Chrg ${formatAmount(service)}% ${unit !== '' ? `| Unit : ${unit}` : ''}`.trim();
}

export function CostLineEditor({ source, busy, error, onSave, onClose }: CostLineEditorProps) {
  const [current, setCurrent] = useState<CostEntry>(() => startingEntry(source));
  const [problem, setProblem] = useState<{ field: CostField; message: string } | null>(null);
  const qtyRef = useRef<HTMLInputElement>(null);
  const decimals = costDecimals(source);
  const rate = costRate(source);

  useEffect(() => {
    setCurrent(startingEntry(source));
    setProblem(null);
    qtyRef.current?.focus();
    qtyRef.current?.select();
  }, [source]);

  const save = () => {
    if (busy || !canSave(current)) return;
    const found = entryProblem(current);
    setProblem(found);
    if (!found) onSave(current);
  };

  const keyUp = (field: CostField) => (e: KeyboardEvent<HTMLInputElement>) => {
    if (RESTING_KEYS.has(e.key)) return;
    setCurrent((c) => released(c, field, rate));
  };

  const keyDown = (field: CostField) => (e: KeyboardEvent<HTMLInputElement>) => {
    if (field !== 'amount' || e.key !== 'Enter') return;
    e.preventDefault();
    e.stopPropagation();
    save();
  };

  const editing = source.kind === 'edit';
  const name = text(editing ? source.line.item_name : source.row.item_name);
  return (
    <section className="pw-vch-editor" data-part="CostLineEditor" onKeyDown={focusNavHandler}>
      <div className="pw-vch-editor-head">
        <span className="pw-vch-editor-item">{editing ? `EDIT : ${name}` : name}</span>
        <IconButton icon={CloseIcon} size="sm" aria-label="Close editor" title="Close editor" onClick={onClose} />
      </div>
      <div className="pw-stk-caption">{costCaption(source)}</div>
      <div className="pw-vch-editor-fields">
        {FIELDS.map(({ field, label, name: inputName }, i) => (
          <TextField
            key={field}
            ref={field === 'qty' ? qtyRef : undefined}
            label={label}
            name={inputName}
            tabIndex={i + 1}
            inputMode="decimal"
            value={current.texts[field]}
            error={problem?.field === field ? problem.message : undefined}
            onChange={(e) => {
              setProblem(null);
              setCurrent((c) => typed(c, field, e.target.value, decimals));
            }}
            onKeyUp={keyUp(field)}
            onKeyDown={keyDown(field)}
          />
        ))}
        <Button variant="primary" name="save-line" disabled={busy || !canSave(current)} onClick={save}>
          {busy ? 'SAVING...' : editing ? 'UPDATE' : 'SAVE'}
        </Button>
      </div>
      {!problem && error !== '' && <Alert variant="error" message={error} />}
    </section>
  );
}
