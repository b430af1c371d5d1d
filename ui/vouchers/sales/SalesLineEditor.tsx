// The line being added: quantity, price with taxes, discount per unit (with
// taxes) and the amount the line will store, of the picked item. Each pick
// starts the fields afresh and focuses the quantity; SAVE hands the checked
// entry to the page.
import { useEffect, useRef, useState } from 'react';
import { formatAmount } from '../../db/formats';
import { text } from '../../db/values';
import { CloseIcon } from '../../frame/icons';
import { Alert, Button, IconButton, TextField, focusNavHandler } from '../../frame/kit';
import type { PriceRow } from '../../inventory/records';
import type { VoucherMaster } from '../records';
import { lineAmountText, lineEntry, type LineEntry } from './lineEntry';

export interface SalesLineEditorProps {
  item: PriceRow;
  /** The voucher the line goes on: its discount rate counts in the amount. */
  master: VoucherMaster;
  /** Grows with every pick, also of the same item again. */
  pickCount: number;
  busy: boolean;
  /** A message from the page, such as a failed save. */
  error: string;
  onSave: (entry: LineEntry) => void;
  onClose: () => void;
}

export function SalesLineEditor({ item, master, pickCount, busy, error, onSave, onClose }: SalesLineEditorProps) {
  const [qnty, setQnty] = useState('1');
  const [price, setPrice] = useState('');
  const [disc, setDisc] = useState('0');
  const [amount, setAmount] = useState('0');
  const [problem, setProblem] = useState('');
  const qntyRef = useRef<HTMLInputElement>(null);

  useEffect(() => {
    setQnty('1');
    setPrice(formatAmount(item.price_incl_tax));
    setDisc('0');
    setAmount(lineAmountText(master, item, '1', formatAmount(item.price_incl_tax), '0'));
    setProblem('');
    qntyRef.current?.focus();
  }, [item, pickCount]);

  const changed = (nextQnty: string, nextPrice: string, nextDisc: string) => setAmount(lineAmountText(master, item, nextQnty, nextPrice, nextDisc));

  const save = () => {
    if (busy) return;
    const entry = lineEntry(qnty, price, disc);
    if ('error' in entry) return setProblem(entry.error);
    setProblem('');
    onSave(entry);
  };

  const shownError = problem || error;
  return (
    <section className="pw-vch-editor" data-part="SalesLineEditor" onKeyDown={focusNavHandler}>
      <div className="pw-vch-editor-head">
        <span className="pw-vch-editor-item">{text(item.item_name)}</span>
        <IconButton icon={CloseIcon} size="sm" aria-label="Close editor" title="Close editor" onClick={onClose} />
      </div>
      <div className="pw-vch-editor-fields">
        <TextField
          ref={qntyRef}
          label="Qnty"
          name="qnty"
          tabIndex={1}
          value={qnty}
          inputMode="numeric"
          onChange={(e) => {
            setQnty(e.target.value);
            changed(e.target.value, price, disc);
          }}
        />
        <TextField
          label="Price"
          name="price"
          tabIndex={2}
          value={price}
          inputMode="decimal"
          onChange={(e) => {
            setPrice(e.target.value);
            changed(qnty, e.target.value, disc);
          }}
        />
        <TextField
          label="Disc."
          name="disc"
          tabIndex={3}
          value={disc}
          inputMode="decimal"
          onChange={(e) => {
            setDisc(e.target.value);
            changed(qnty, price, e.target.value);
          }}
        />
        <TextField label="Amount" name="amount" tabIndex={-1} value={amount} readOnly />
        <Button variant="primary" name="save-line" tabIndex={4} isLoading={busy} disabled={busy} onClick={save}>
          SAVE
        </Button>
      </div>
      {shownError !== '' && <Alert variant="error" message={shownError} />}
    </section>
  );
}
