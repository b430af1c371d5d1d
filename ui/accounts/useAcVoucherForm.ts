// What an account-voucher form does with the shared context: opening in its
// fixed order (starting type, voucher type, a new voucher, both ledger
// lists, then a stored voucher over all of that), changing the transaction
// type, typing the amount and date, and saving.
import { useCallback, useEffect, useRef } from 'react';
import { dayBound } from '../frame/period';
import { useLeaveTo } from '../frame/navigation';
import { keptLedger, typeSideOfForm, type AcVoucherFormKind } from './acVoucherForms';
import { typedAmount, type TransactionType } from './acVoucherTypes';
import { useAcVoucher } from './AcVoucherProvider';
import { listLedgersByGroup } from './ledgers';
import { NO_LEDGER, type AcVoucherRecord } from './records';

const LIST_PAGES: Record<string, string> = {
  PaymentFormPage: '/acvch/0/payment',
  ReceiptFormPage: '/acvch/0/receipt',
  ContraFormPage: '/acvch/0/contra',
  JournalFormPage: '/acvch/0/journal',
};

export function useAcVoucherForm(kind: AcVoucherFormKind) {
  const ctx = useAcVoucher();
  const side = typeSideOfForm(kind);
  const leave = useLeaveTo(LIST_PAGES[kind.page] ?? '/');
  const typeTurn = useRef(0);
  const { setTransactionType, loadVchType, initialize, load4Edit, setDrLedgers, setCrLedgers, setDrLedger, setCrLedger } = ctx;

  const setSideList = side === 'dr' ? setDrLedgers : setCrLedgers;
  const setOtherList = side === 'dr' ? setCrLedgers : setDrLedgers;
  const setSideLedger = side === 'dr' ? setDrLedger : setCrLedger;

  useEffect(() => {
    let live = true;
    const open = async () => {
      const start = kind.startType ?? ctx.transactionType;
      if (kind.startType) setTransactionType(kind.startType);
      loadVchType(kind.code);
      initialize();
      const [own, other] = await Promise.all([listLedgersByGroup(start.typeId), kind.otherSideLedgers()]);
      if (!live) return;
      setSideList(own);
      setOtherList(other);
      await load4Edit();
    };
    open().catch((error: unknown) => console.error({ err: 'Error in opening an account voucher', error }));
    return () => {
      live = false;
    };
    // Opens once per form: the context's operations change with its state.
  }, [kind]);

  /** The chosen type's ledgers replace the side's list; a chosen ledger the list no longer holds is let go. */
  const chooseType = useCallback(
    async (entry: Readonly<TransactionType>) => {
      const turn = ++typeTurn.current;
      setTransactionType(entry);
      const list = await listLedgersByGroup(entry.typeId);
      if (turn !== typeTurn.current) return;
      setSideList(list);
      setSideLedger((chosen) => keptLedger(chosen, list, NO_LEDGER));
    },
    [setTransactionType, setSideList, setSideLedger],
  );

  const setField = useCallback((field: keyof AcVoucherRecord, value: string) => ctx.setVoucher((v) => ({ ...v, [field]: value })), [ctx]);

  /** A chosen day stands for its local midnight; an unreadable date changes nothing. */
  const setDate = useCallback(
    (iso: string) => {
      const time = dayBound(iso, false);
      if (!Number.isNaN(time)) ctx.setVoucher((v) => ({ ...v, long_date: time }));
    },
    [ctx],
  );

  const typeAmount = useCallback((next: string) => ctx.setAmount((previous) => typedAmount(previous, next)), [ctx]);

  const save = useCallback(async () => {
    if (await ctx.saveAcVoucher()) leave();
  }, [ctx, leave]);

  return { ctx, side, chooseType, setField, setDate, typeAmount, save };
}
