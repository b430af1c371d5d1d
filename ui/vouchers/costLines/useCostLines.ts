// The line work a purchase page or a stock voucher panel shares: picking a
// row opens the cost line editor on a new line, editing a grid row opens it
// on a copy, SAVE stores through the voucher's context (one unit each) and
// closes the editor only once stored, and a removal asks first. A save or
// removal that fails leaves everything open as it was, with the reason.
import { useEffect, useState } from 'react';
import type { PriceRow } from '../../inventory/records';
import { blankVoucherLine, type VoucherLineRecord } from '../records';
import { LINE_NOT_SAVED } from '../sales/SalesVoucherPage';
import type { VoucherContext } from '../voucherContext';
import { buildCostLine, type CostEntry, type CostSource } from './costLine';

export const LINE_NOT_REMOVED = 'The line was not removed.';

export interface CostLines {
  source: CostSource | null;
  busy: boolean;
  /** Why the last save failed. */
  error: string;
  pick: (row: PriceRow) => void;
  edit: (line: VoucherLineRecord) => void;
  close: () => void;
  save: (entry: CostEntry) => Promise<void>;
  /** The line the removal confirmation asks about. */
  removing: VoucherLineRecord | null;
  removeBusy: boolean;
  /** Why the last removal failed. */
  removeError: string;
  askRemove: (line: VoucherLineRecord) => void;
  cancelRemove: () => void;
  confirmRemove: () => Promise<void>;
}

export function useCostLines(v: VoucherContext): CostLines {
  const [source, setSource] = useState<CostSource | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [removing, setRemoving] = useState<VoucherLineRecord | null>(null);
  const [removeBusy, setRemoveBusy] = useState(false);
  const [removeError, setRemoveError] = useState('');

  // Another voucher (a new context) starts with nothing open.
  useEffect(() => {
    setSource(null);
    setRemoving(null);
  }, [v]);

  const pick = (row: PriceRow) => {
    v.setCurrentInv(row);
    v.setCurrentItem(blankVoucherLine());
    setSource({ kind: 'new', row });
    setError('');
  };

  const edit = (line: VoucherLineRecord) => {
    setSource({ kind: 'edit', line: { ...line } });
    setError('');
  };

  const save = async (entry: CostEntry) => {
    if (!source || busy) return;
    setBusy(true);
    setError('');
    try {
      const { master, currentItem } = v.getState();
      const line = buildCostLine(source, currentItem ?? blankVoucherLine(), master, entry);
      const written = source.kind === 'edit' ? await v.updateItem(master, line) : await v.addItem(master, line);
      if (written > 0) setSource(null);
      else setError(v.getState().error || LINE_NOT_SAVED);
    } finally {
      setBusy(false);
    }
  };

  const confirmRemove = async () => {
    if (!removing || removeBusy) return;
    setRemoveBusy(true);
    setRemoveError('');
    try {
      if ((await v.deleteItem(v.getState().master, removing)) > 0) setRemoving(null);
      else setRemoveError(v.getState().error || LINE_NOT_REMOVED);
    } finally {
      setRemoveBusy(false);
    }
  };

  return {
    source,
    busy,
    error,
    pick,
    edit,
    close: () => setSource(null),
    save,
    removing,
    removeBusy,
    removeError,
    askRemove: (line) => {
      setRemoveError('');
      setRemoving(line);
    },
    cancelRemove: () => setRemoving(null),
    confirmRemove,
  };
}
