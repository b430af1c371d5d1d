// The state the four account-voucher forms share: the transaction types, the
// ledger lists of both sides, the voucher being edited with its chosen
// ledgers and typed amount, the message, and the operations that start a new
// voucher, load a stored one and save it with its postings.
//
//   initialize()       a new voucher (route id of one character): today's financial-year
//                      label, a new voucher id and the two posting ids, dated now, no number
//   loadVchType(code)  the built-in voucher type of the code
//   load4Edit()        a stored voucher (longer route id) with its type, that side's ledger
//                      list and both ledgers, replacing what the form set before
//   saveAcVoucher()    stores the voucher and both postings in one unit; state changes only
//                      after the commit; answers whether it was stored
import { createContext, useCallback, useContext, useMemo, useRef, useState, type ReactNode } from 'react';
import { formatAmount } from '../db/formats';
import { useParams } from '../frame/navigation';
import { voucherType, type VoucherType } from './voucherTypes';
import { getAcVoucher } from './acVouchers';
import { newAcVoucher, saveAcVoucherEntry } from './acVoucherSave';
import {
  AcVoucherDefaults,
  INITIAL_TRANSACTION_TYPE,
  TRANSACTION_TYPES,
  transactionTypesOf,
  typeSideOf,
  ZERO_AMOUNT_TEXT,
  type TransactionType,
} from './acVoucherTypes';
import type { AcVoucherMessage } from './acVoucherWriter';
import { getLedger, listLedgersByGroup } from './ledgers';
import { NO_LEDGER, num, text, type AcVoucherRecord, type LedgerChoice } from './records';

type Setter<T> = (value: T | ((current: T) => T)) => void;

export interface AcVoucherContextValue {
  transactionTypes: typeof TRANSACTION_TYPES;
  transactionType: Readonly<TransactionType>;
  setTransactionType: Setter<Readonly<TransactionType>>;
  /** The voucher's built-in type; null until one is loaded. */
  vchType: VoucherType | null;
  setVchType: Setter<VoucherType | null>;
  voucher: AcVoucherRecord;
  setVoucher: Setter<AcVoucherRecord>;
  drLedgers: LedgerChoice[];
  setDrLedgers: Setter<LedgerChoice[]>;
  crLedgers: LedgerChoice[];
  setCrLedgers: Setter<LedgerChoice[]>;
  drLedger: LedgerChoice;
  setDrLedger: Setter<LedgerChoice>;
  crLedger: LedgerChoice;
  setCrLedger: Setter<LedgerChoice>;
  amount: string;
  setAmount: Setter<string>;
  msg: AcVoucherMessage;
  setMsg: Setter<AcVoucherMessage>;
  /** True while a save runs. */
  saving: boolean;
  initialize: () => void;
  loadVchType: (code: number) => void;
  load4Edit: () => Promise<void>;
  saveAcVoucher: () => Promise<boolean>;
}

const AcVoucherContext = createContext<AcVoucherContextValue | null>(null);

export function useAcVoucher(): AcVoucherContextValue {
  const value = useContext(AcVoucherContext);
  if (!value) throw new Error('an account-voucher form must stand inside AcVoucherProvider');
  return value;
}

const isNewRoute = (id: string) => id.length <= 1;

export function AcVoucherProvider({ children }: { children: ReactNode }) {
  const { id = 'n' } = useParams<'id'>();
  const [transactionType, setTransactionType] = useState<Readonly<TransactionType>>(INITIAL_TRANSACTION_TYPE);
  const [vchType, setVchType] = useState<VoucherType | null>(null);
  const [voucher, setVoucher] = useState<AcVoucherRecord>(() => ({ ...AcVoucherDefaults }));
  const [drLedgers, setDrLedgers] = useState<LedgerChoice[]>([]);
  const [crLedgers, setCrLedgers] = useState<LedgerChoice[]>([]);
  const [drLedger, setDrLedger] = useState<LedgerChoice>(NO_LEDGER);
  const [crLedger, setCrLedger] = useState<LedgerChoice>(NO_LEDGER);
  const [amount, setAmount] = useState(ZERO_AMOUNT_TEXT);
  const [msg, setMsg] = useState<AcVoucherMessage>({ error: false, text: '' });
  const [saving, setSaving] = useState(false);
  const savingNow = useRef(false);

  const initialize = useCallback(() => {
    if (!isNewRoute(id)) return;
    setVoucher((current) => newAcVoucher(current));
  }, [id]);

  const loadVchType = useCallback((code: number) => setVchType(voucherType(code) ?? null), []);

  const load4Edit = useCallback(async () => {
    if (isNewRoute(id)) return;
    const stored = await getAcVoucher(id);
    if (!stored) return;
    setVoucher(stored);
    setAmount(formatAmount(num(stored.amount)));
    const type = voucherType(num(stored.vch_type));
    if (!type) return;
    setVchType(type);
    const side = typeSideOf(type.id);
    const sideGroup = num(side === 'cr' ? stored.cr_ledger_group : stored.dr_ledger_group);
    const entry = transactionTypesOf(type.id).find((t) => t.typeId === sideGroup);
    if (entry) {
      setTransactionType(entry);
      const list = await listLedgersByGroup(entry.typeId);
      if (side === 'cr') setCrLedgers(list);
      else setDrLedgers(list);
    }
    const [dr, cr] = await Promise.all([getLedger(text(stored.dr_ledger_id)), getLedger(text(stored.cr_ledger_id))]);
    if (dr) setDrLedger(dr);
    if (cr) setCrLedger(cr);
  }, [id]);

  const saveAcVoucher = useCallback(async () => {
    if (savingNow.current) return false;
    savingNow.current = true;
    setSaving(true);
    try {
      const saved = await saveAcVoucherEntry({ voucher, vchType, drLedger, crLedger, amountText: amount, isNew: isNewRoute(id) });
      setMsg(saved.msg);
      if (saved.voucher) setVoucher(saved.voucher);
      return saved.voucher !== null;
    } finally {
      savingNow.current = false;
      setSaving(false);
    }
  }, [voucher, vchType, drLedger, crLedger, amount, id]);

  const value = useMemo<AcVoucherContextValue>(
    () => ({
      transactionTypes: TRANSACTION_TYPES,
      transactionType,
      setTransactionType,
      vchType,
      setVchType,
      voucher,
      setVoucher,
      drLedgers,
      setDrLedgers,
      crLedgers,
      setCrLedgers,
      drLedger,
      setDrLedger,
      crLedger,
      setCrLedger,
      amount,
      setAmount,
      msg,
      setMsg,
      saving,
      initialize,
      loadVchType,
      load4Edit,
      saveAcVoucher,
    }),
    [transactionType, vchType, voucher, drLedgers, crLedgers, drLedger, crLedger, amount, msg, saving, initialize, loadVchType, load4Edit, saveAcVoucher],
  );

  return <AcVoucherContext.Provider value={value}>{children}</AcVoucherContext.Provider>;
}
