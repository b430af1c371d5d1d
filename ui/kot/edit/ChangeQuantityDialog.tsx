// Changes the quantity of one saved line; the amount follows the line's price.
import { useEffect, useState } from 'react';
import { formatAmount } from '../../db/formats';
import { MinusIcon, PlusIcon } from '../../frame/icons';
import { Button, IconButton, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, TextField } from '../../frame/kit';
import { num, text } from '../records';
import { checkTypedQuantity, quantityDown, quantityUp, typedQuantity } from './quantity';

export interface QuantityLine {
  id: string;
  item_name: string;
  qnty_billed: number;
  price: number;
  amount: number;
}

export interface ChangeQuantityDialogProps<L extends QuantityLine> {
  line: L | null;
  busy: boolean;
  onSave: (edited: L) => void;
  onClose: () => void;
}

export function ChangeQuantityDialog<L extends QuantityLine>({ line, busy, onSave, onClose }: ChangeQuantityDialogProps<L>) {
  const [typed, setTyped] = useState('');
  const [error, setError] = useState('');

  useEffect(() => {
    setTyped(line ? String(num(line.qnty_billed)) : '');
    setError('');
  }, [line]);

  if (!line) return null;
  const price = num(line.price);

  const set = (value: string) => {
    setTyped(value);
    setError('');
  };

  const save = () => {
    const checked = checkTypedQuantity(typed, price);
    if ('error' in checked) {
      setError(checked.error);
      return;
    }
    onSave({ ...line, qnty_billed: checked.qty, amount: price * checked.qty });
  };

  return (
    <Modal isOpen onClose={onClose} size="sm" data-dialog="ChangeQuantityDialog">
      <ModalHeader onClose={onClose}>
        <ModalTitle>CHANGE QUANTITY</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <div className="pw-edit-qty">
          <div className="pw-edit-qty-label">Item Details</div>
          <div className="pw-edit-qty-item">{text(line.item_name)}</div>
          <div className="pw-edit-qty-row">
            <span>Price:</span> <b>{formatAmount(price)}</b>
          </div>
          <div className="pw-edit-qty-row">
            <span>Total:</span> <b data-field="qty-total">{formatAmount(price * typedQuantity(typed))}</b>
          </div>
          <div className="pw-edit-qty-label">Quantity</div>
          <div className="pw-edit-qty-steps">
            <IconButton icon={MinusIcon} variant="outline" color="red" aria-label="One less" title="One less" onClick={() => set(String(quantityDown(typed)))} />
            <TextField
              type="number"
              name="quantity"
              aria-label="Quantity"
              min={1}
              step={1}
              value={typed}
              error={error || undefined}
              onChange={(e) => set(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === 'Enter') save();
              }}
            />
            <IconButton icon={PlusIcon} variant="outline" color="emerald" aria-label="One more" title="One more" onClick={() => set(String(quantityUp(typed)))} />
          </div>
        </div>
      </ModalBody>
      <ModalFooter>
        <Button variant="primary" name="save-quantity" isLoading={busy} onClick={save}>
          SAVE
        </Button>
        <Button variant="outline" onClick={onClose} disabled={busy}>
          CANCEL
        </Button>
      </ModalFooter>
    </Modal>
  );
}
