// The line being added: quantity, price with taxes, discount and amount of
// the picked item. Each pick starts the fields afresh and focuses the
// quantity; SAVE hands the checked quantity and price to the page.
import { useEffect, useRef, useState } from 'react';
import { formatAmount } from '../../db/formats';
import { text } from '../../db/values';
import { CloseIcon } from '../../frame/icons';
import { Alert, Button, IconButton, TextField, focusNavHandler } from '../../frame/kit';
import type { PriceRow } from '../../inventory/records';
import { lineAmountText, lineEntry } from './lineEntry';

export interface SalesLineEditorProps {
  item: PriceRow;
  /** Grows with every pick, also of the same item again. */
  pickCount: number;
  busy: boolean;
  /** A message from the page, such as a failed save. */
  error: string;
  onSave: (entry: { qnty: number; priceIncl: number }) => void;
  onClose: () => void;
}

export function SalesLineEditor({ item, pickCount, busy, error, onSave, onClose }: SalesLineEditorProps) {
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
    setAmount('0');
    setProblem('');
    qntyRef.current?.focus();
  }, [item, pickCount]);

  const changed = (nextQnty: string, nextPrice: string) => setAmount(lineAmountText(nextQnty, nextPrice));

  const save = () => {
    if (busy) return;
    const entry = lineEntry(qnty, price);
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
            changed(e.target.value, price);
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
            changed(qnty, e.target.value);
          }}
        />
        <TextField
          label="Disc."
          name="disc"
          tabIndex={3}
          value={disc}
          onChange={(e) => {
            setDisc(e.target.value);
            changed(qnty, price);
          }}
        />
        <TextField label="Amount" name="amount" value={amount} readOnly />
        <Button variant="primary" name="save-line" tabIndex={4} isLoading={busy} disabled={busy} onClick={save}>
          SAVE
        </Button>
      </div>
      {shownError !== '' && <Alert variant="error" message={shownError} />}
    </section>
  );
}
