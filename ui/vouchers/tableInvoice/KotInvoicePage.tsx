// Turns the table's pending tickets into one sales invoice without any
// input, then opens the invoice in the conversion's place, so going back
// from the invoice never converts again. With nothing to invoice it goes
// back; a failure says why and offers the way back, with nothing written.
import { useEffect, useState } from 'react';
import { Alert, Button } from '../../frame/kit';
import { useNavigate, useParams } from '../../frame/navigation';
import { backToFloor } from '../../kot/order/floorNavigation';
import { invoiceTable } from './invoiceTable';
import '../vouchers.css';

/** The sales page a ticket type's invoice opens on. */
export const invoicePath = (voucherId: string, type: string | number): string =>
  `/vch/${encodeURIComponent(voucherId)}/${String(type) === '102' ? 102 : 105}`;

export function KotInvoicePage() {
  const { tid = '', type = '' } = useParams<'tid' | 'type'>();
  const navigate = useNavigate();
  const [progress, setProgress] = useState(10);
  const [failure, setFailure] = useState('');

  useEffect(() => {
    let live = true;
    setProgress(10);
    setFailure('');
    invoiceTable(tid, Number(type), (p) => live && setProgress(p))
      .then((voucher) => {
        if (!live) return;
        if (voucher) void navigate(invoicePath(voucher.id, type), { replace: true });
        else backToFloor(navigate);
      })
      .catch((error: unknown) => {
        console.error({ err: 'Error in invoicing a table', table: tid, error });
        if (live) setFailure(error instanceof Error ? error.message : String(error));
      });
    return () => {
      live = false;
    };
  }, [tid, type, navigate]);

  return (
    <div className="pw-page pw-vch-invoicing" data-page="KotInvoicePage">
      <div className="pw-vch-invoicing-panel">
        {failure === '' ? (
          <>
            <div className="pw-vch-progress" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={progress}>
              <div className="pw-vch-progress-bar" style={{ width: `${progress}%` }} />
            </div>
            <h1 className="pw-vch-invoicing-title">Processing Invoice...</h1>
            <p className="pw-vch-invoicing-text">Please wait while we convert your KOTs to an invoice.</p>
          </>
        ) : (
          <>
            <h1 className="pw-vch-invoicing-title">The KOTs were not invoiced</h1>
            <Alert variant="error" message={failure} />
            <p className="pw-vch-invoicing-text">Nothing was written; the KOTs are still pending.</p>
            <Button variant="primary" name="back" onClick={() => backToFloor(navigate)}>
              BACK
            </Button>
          </>
        )}
      </div>
    </div>
  );
}
