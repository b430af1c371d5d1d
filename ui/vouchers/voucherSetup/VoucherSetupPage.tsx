// Per voucher type, the stock effect and the ledgers that new and reopened
// vouchers of the type take. The rows are the company's seeded setup rows,
// changed in place; a save that writes no row says so and keeps the form.
import { useEffect, useState } from 'react';
import { listLedgerBalances } from '../../accounts/ledgers';
import { GearIcon } from '../../frame/icons';
import { FooterBar, PageHeader } from '../../frame/kit';
import type { VoucherSetup } from '../records';
import { formOf, setupFormOf } from './setupForms';
import { listVoucherSetups, saveVoucherSetup, setupLedgerLists, type SetupLedgerLists } from './setupRows';
import { VoucherSetupForm } from './VoucherSetupForm';
import { VoucherSetupList } from './VoucherSetupList';
import './voucherSetup.css';

export const SETUP_NOT_SAVED = 'The voucher setup was not saved.';

export function VoucherSetupPage() {
  const [rows, setRows] = useState<VoucherSetup[]>([]);
  const [lists, setLists] = useState<SetupLedgerLists>(() => setupLedgerLists([]));
  const [record, setRecord] = useState<VoucherSetup | null>(null);
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState('');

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
    setRecord(formOf(row));
  };

  const cancel = () => {
    const stored = rows.find((r) => r.id === record?.id);
    if (stored) choose(stored);
  };

  const save = async () => {
    if (!record || busy) return;
    setBusy(true);
    setFailure('');
    try {
      if ((await saveVoucherSetup(record)) > 0) setRows(await listVoucherSetups());
      else setFailure(SETUP_NOT_SAVED);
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
            <VoucherSetupForm form={form} record={record} lists={lists} onChange={setRecord} onCancel={cancel} onSave={() => void save()} busy={busy} failure={failure} />
          )}
        </div>
      </div>
      <FooterBar />
    </div>
  );
}
