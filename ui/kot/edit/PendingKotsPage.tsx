// A table's open tickets as cards, from which a ticket is edited, previewed
// or deleted, and the table is invoiced, moved or merged.
import { useCallback, useEffect, useState } from 'react';
import { CloseIcon } from '../../frame/icons';
import { Button } from '../../frame/kit';
import { goBack, useNavigate, useParams } from '../../frame/navigation';
import { PrintPreviewDialog } from '../../print/PrintPreviewDialog';
import { PrintTemplates } from '../../print/templateStore';
import { KotTypes } from '../codes';
import { listTableOpenKots, listTablePendingKotItems } from '../kots';
import { loadKotForPrint, type KotPrintData } from '../print';
import { num, text, type KotHeader, type KotLineView, type TableRecord } from '../records';
import { getTable } from '../tables';
import { DeleteKotDialog } from './DeleteKotDialog';
import { PendingKotCard } from './PendingKotCard';
import './edit.css';

/** Highest serial first. */
export function newestFirst(kots: readonly KotHeader[]): KotHeader[] {
  return [...kots].sort((a, b) => num(b.kot_sl_no) - num(a.kot_sl_no));
}

export function PendingKotsPage() {
  const { tid = '' } = useParams<'tid'>();
  const navigate = useNavigate();
  const [table, setTable] = useState<TableRecord | null>(null);
  const [lines, setLines] = useState<KotLineView[]>([]);
  const [kots, setKots] = useState<KotHeader[]>([]);
  const [chosen, setChosen] = useState<KotHeader | null>(null);
  const [deleteOpen, setDeleteOpen] = useState(false);
  const [previewData, setPreviewData] = useState<KotPrintData | null>(null);

  const load = useCallback(async () => {
    try {
      const [found, pending, open] = await Promise.all([getTable(tid), listTablePendingKotItems(tid), listTableOpenKots(tid)]);
      setTable(found);
      setLines(pending);
      setKots(newestFirst(open));
    } catch (error) {
      console.error({ err: 'Error in reading pending tickets', error });
    }
  }, [tid]);

  useEffect(() => {
    void load();
  }, [load]);

  const showPreview = async (kot: KotHeader) => {
    setChosen(kot);
    try {
      setPreviewData(await loadKotForPrint(kot.id));
    } catch (error) {
      console.error({ err: 'Error in reading a ticket for print', error });
    }
  };

  const id = encodeURIComponent(tid);
  return (
    <div className="pw-page pw-pending-page" data-page="PendingKotsPage">
      <header className="pw-pending-header">
        <div>
          <div className="pw-pending-caption">Kitchen Order</div>
          <h1 className="pw-pending-title">
            PENDING KOTS | <span className="pw-pending-table">{text(table?.table_name)}</span>
          </h1>
        </div>
        <div className="pw-pending-actions">
          <Button variant="primary" name="convert" onClick={() => void navigate(`/kot/${id}/${KotTypes.DINE_IN}/invoice`)}>
            CONVERT TO INVOICE
          </Button>
          <Button variant="outline" name="change-table" onClick={() => void navigate(`/kot/${id}/change`)}>
            CHANGE TABLE
          </Button>
          <Button variant="outline" name="merge-table" onClick={() => void navigate(`/kot/${id}/merge`)}>
            MERGE TABLE
          </Button>
          <span className="pw-pending-separator" aria-hidden="true" />
          <Button variant="ghost" aria-label="Close" title="Close" onClick={goBack}>
            <CloseIcon size={18} />
          </Button>
        </div>
      </header>
      <div className="pw-pending-body">
        {kots.length === 0 ? (
          <div className="pw-edit-note">No pending KOTs found for this table...</div>
        ) : (
          <div className="pw-pending-grid">
            {kots.map((kot) => (
              <PendingKotCard
                key={kot.id}
                kot={kot}
                lines={lines.filter((l) => l.kot_master_id === kot.id)}
                onEdit={() => void navigate(`/kot/${encodeURIComponent(kot.id)}/edit`)}
                onPrint={() => void showPreview(kot)}
                onDelete={() => {
                  setChosen(kot);
                  setDeleteOpen(true);
                }}
              />
            ))}
          </div>
        )}
      </div>
      <DeleteKotDialog isOpen={deleteOpen} setOpen={setDeleteOpen} kot={chosen} onDeleted={() => void load()} />
      <PrintPreviewDialog isOpen={previewData !== null} onClose={() => setPreviewData(null)} data={previewData ?? {}} templateFile={PrintTemplates.KITCHEN_ORDER} />
    </div>
  );
}
