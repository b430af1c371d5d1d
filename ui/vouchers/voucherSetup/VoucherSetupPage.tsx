// Per voucher type, the stock effect and the ledgers that new and reopened
// vouchers of the type take. The rows are the company's seeded setup rows,
// changed in place. SAVE refuses a form that leaves a ledger empty, naming
// the field; a save says whether it was stored, and one that writes no row
// keeps the form.
import { useEffect, useState } from 'react';
import { listLedgerBalances } from '../../accounts/ledgers';
import { GearIcon } from '../../frame/icons';
import { FooterBar, PageHeader } from '../../frame/kit';
import type { VoucherSetup } from '../records';
import { formOf, setupFormOf, setupLedgerProblem } from './setupForms';
import { listVoucherSetups, saveVoucherSetup, setupLedgerLists, type SetupLedgerLists } from './setupRows';
import { VoucherSetupForm } from './VoucherSetupForm';
import { VoucherSetupList } from './VoucherSetupList';
import './voucherSetup.css';

export const SETUP_NOT_SAVED = 'The voucher setup was not saved.';
export const SETUP_SAVED = 'The voucher setup was saved.';

export function VoucherSetupPage() {
  const [rows, setRows] = useState<VoucherSetup[]>([]);
  const [lists, setLists] = useState<SetupLedgerLists>(() => setupLedgerLists([]));
  const [record, setRecord] = useState<VoucherSetup | null>(null);
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState('');
  const [saved, setSaved] = useState(false);

  useEffect(() => {
    let live = true;
    void listVoucherSetups().then((found) => live && setRows(found));
    void listLedgerBalances().then((found) => live && setLists(setupLedgerLists(found)));
    return () => {
      live = false;
    };
  }, []);

  const choose = (row: VoucherSetup) => {
    setFailure('');
    setSaved(false);
    setRecord(formOf(row));
  };

  const change = (next: VoucherSetup) => {
    setSaved(false);
    setRecord(next);
  };

  const cancel = () => {
    const stored = rows.find((r) => r.id === record?.id);
    if (stored) choose(stored);
  };

  const save = async () => {
    const form = record ? setupFormOf(record) : null;
    if (!record || !form || busy) return;
    setSaved(false);
    const problem = setupLedgerProblem(form, record, lists);
    if (problem !== '') return setFailure(problem);
    setBusy(true);
    setFailure('');
    try {
      if ((await saveVoucherSetup(record)) > 0) {
        setSaved(true);
        setRows(await listVoucherSetups());
      } else setFailure(SETUP_NOT_SAVED);
    } finally {
      setBusy(false);
    }
  };

  const form = record ? setupFormOf(record) : null;
  return (
    <div className="pw-page" data-page="VoucherSetupPage">
      <PageHeader icon={GearIcon} breadcrumb="VOUCHER AND LEDGER ALLOCATIONS" title="VOUCHER SETUP" />
      <div className="pw-setup-body">
        <div className="pw-setup-list">
          <VoucherSetupList rows={rows} onChoose={choose} />
        </div>
        <div className="pw-setup-form">
          {record && form && (
            <VoucherSetupForm
              form={form}
              record={record}
              lists={lists}
              onChange={change}
              onCancel={cancel}
              onSave={() => void save()}
              busy={busy}
              failure={failure}
              notice={saved ? SETUP_SAVED : ''}
            />
          )}
        </div>
      </div>
      <FooterBar />
    </div>
  );
}
