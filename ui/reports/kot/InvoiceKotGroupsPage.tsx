// "/kot/:invoice/kotgrps": the tickets billed into one sales invoice, card
// by card, highest number first, each with a reprint through the preview.
import { useEffect, useMemo, useState } from 'react';
import { text } from '../../db/values';
import { CloseIcon } from '../../frame/icons';
import { Alert, Button } from '../../frame/kit';
import { goBack, useParams } from '../../frame/navigation';
import { newestFirst } from '../../kot/edit/PendingKotsPage';
import { listInvoiceKotItems, listInvoiceKots } from '../../kot/kots';
import { loadKotForPrint, type KotPrintData } from '../../kot/print';
import type { KotHeader, KotLineView } from '../../kot/records';
import { PrintPreviewDialog } from '../../print/PrintPreviewDialog';
import { PrintTemplates } from '../../print/templateStore';
import { REPORT_UNREADABLE } from '../../frame/grid/reportRead';
import { KotGroupCard } from './KotGroupCard';
import '../reports.css';

export function InvoiceKotGroupsPage() {
  const { invoice = '' } = useParams<'invoice'>();
  const [kots, setKots] = useState<KotHeader[]>([]);
  const [lines, setLines] = useState<KotLineView[]>([]);
  const [failure, setFailure] = useState('');
  const [preview, setPreview] = useState<KotPrintData | null>(null);

  useEffect(() => {
    let live = true;
    Promise.all([listInvoiceKots(invoice), listInvoiceKotItems(invoice)]).then(
      ([headers, found]) => {
        if (!live) return;
        setKots(newestFirst(headers));
        setLines(found);
        setFailure('');
      },
      (error: unknown) => {
        console.error({ err: "Error in reading an invoice's tickets", error });
        if (!live) return;
        setKots([]);
        setLines([]);
        setFailure(REPORT_UNREADABLE);
      },
    );
    return () => {
      live = false;
    };
  }, [invoice]);

  const byKot = useMemo(() => {
    const map = new Map<string, KotLineView[]>();
    for (const line of lines) map.set(line.kot_master_id, [...(map.get(line.kot_master_id) ?? []), line]);
    return map;
  }, [lines]);

  const reprint = async (kot: KotHeader) => {
    try {
      setPreview(await loadKotForPrint(kot.id));
    } catch (error) {
      console.error({ err: 'Error in reading a ticket for print', error });
    }
  };

  const first = kots[0];
  return (
    <div className="pw-page pw-report" data-page="InvoiceKotGroupsPage">
      <header className="pw-kotgrp-band">
        <div>
          <div className="pw-kotgrp-caption">Invoiced KOTs</div>
          <h1 className="pw-kotgrp-title">
            {`INVOICE ${text(first?.invoice_no)} | `}
            <span className="pw-kotgrp-table">{text(first?.table_name)}</span>
          </h1>
        </div>
        <Button variant="ghost" aria-label="Close" title="Close" onClick={goBack}>
          <CloseIcon size={18} />
        </Button>
      </header>
      <div className="pw-kotgrp-body">
        {failure !== '' ? (
          <Alert variant="error" message={failure} />
        ) : kots.length === 0 ? (
          <div className="pw-kotgrp-none">No KOTs found for this invoice...</div>
        ) : (
          <div className="pw-kotgrp-grid">
            {kots.map((kot) => (
              <KotGroupCard key={kot.id} kot={kot} lines={byKot.get(kot.id) ?? []} onPrint={() => void reprint(kot)} />
            ))}
          </div>
        )}
      </div>
      <PrintPreviewDialog isOpen={preview !== null} onClose={() => setPreview(null)} data={preview ?? {}} templateFile={PrintTemplates.KITCHEN_ORDER} />
    </div>
  );
}
