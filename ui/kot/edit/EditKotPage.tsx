// One saved ticket: change a line's quantity, remove a line, change the
// waiter or the table, reprint, or delete the ticket with a reason. An
// invoiced (or deleted) ticket can only be viewed and printed.
import { useCallback, useEffect, useState } from 'react';
import { formatAmount } from '../../db/formats';
import { EditIcon, TrashIcon } from '../../frame/icons';
import { AmountChip, Button, Checkbox, DataGrid, FooterBar, IconButton, PageHeader, StatItem, type GridColumn } from '../../frame/kit';
import { goBack, useParams } from '../../frame/navigation';
import { PrintPreviewDialog } from '../../print/PrintPreviewDialog';
import { PrintTemplates } from '../../print/templateStore';
import { usePrintOrPreview } from '../../print/usePrintOrPreview';
import { KotStatus } from '../codes';
import { getKot, listKotItems } from '../kots';
import { deleteKotLine, setKotWaiter, updateKotLineQty } from '../kotWriters';
import { WaiterPicker } from '../pages/WaiterPicker';
import { loadKotForPrint, printKot } from '../print';
import { num, text, type KotHeader, type KotLineView, type TableRecord, type WaiterRecord } from '../records';
import { getTable } from '../tables';
import { ChangeKotTableDialog } from './ChangeKotTableDialog';
import { ChangeQuantityDialog } from './ChangeQuantityDialog';
import { DeleteKotDialog } from './DeleteKotDialog';
import { DeleteKotLineDialog } from './DeleteKotLineDialog';
import { KotDetailsPanel } from './KotDetailsPanel';
import { PrintFailedDialog } from '../../print/PrintFailedDialog';
import './edit.css';

/** Only a live ticket that is not yet invoiced may be changed. */
export function isLocked(kot: Pick<KotHeader, 'kot_status' | 'is_active'> | null): boolean {
  return !kot || num(kot.kot_status) === KotStatus.INVOICED || text(kot.is_active) === 'N';
}

export function EditKotPage() {
  const { id = '' } = useParams<'id'>();
  const [kot, setKot] = useState<KotHeader | null>(null);
  const [lines, setLines] = useState<KotLineView[]>([]);
  const [table, setTable] = useState<TableRecord | null>(null);
  const [editing, setEditing] = useState<KotLineView | null>(null);
  const [removing, setRemoving] = useState<KotLineView | null>(null);
  const [busy, setBusy] = useState(false);
  const [waiterOpen, setWaiterOpen] = useState(false);
  const [tableOpen, setTableOpen] = useState(false);
  const [deleteOpen, setDeleteOpen] = useState(false);
  const printing = usePrintOrPreview(loadKotForPrint, printKot);

  const load = useCallback(async () => {
    try {
      const header = await getKot(id);
      setKot(header);
      if (!header) return;
      setLines(await listKotItems(id));
      setTable(await getTable(header.table_id));
    } catch (error) {
      console.error({ err: 'Error in opening a ticket', error });
    }
  }, [id]);

  useEffect(() => {
    void load();
  }, [load]);

  const locked = isLocked(kot);
  const setHeader = (header: KotHeader) => setKot(header);

  const saveQuantity = async (edited: KotLineView) => {
    if (!kot || busy) return;
    setBusy(true);
    const counted: Partial<TableRecord> = { ...(table ?? {}) };
    const rows = await updateKotLineQty(lines, edited, kot, counted, setLines, setHeader);
    setBusy(false);
    if (rows > 0) {
      if (table) setTable({ ...table, ...counted });
      setEditing(null);
    }
  };

  const removeLine = async () => {
    if (!kot || !removing || busy) return;
    setBusy(true);
    const counted: Partial<TableRecord> = { ...(table ?? {}) };
    const rows = await deleteKotLine(lines, removing, kot, counted, setLines, setHeader);
    setBusy(false);
    if (rows === -1) {
      // The last line took the ticket with it.
      setRemoving(null);
      goBack();
    } else if (rows > 0) {
      if (table) setTable({ ...table, ...counted });
      setRemoving(null);
    }
  };

  const chooseWaiter = async (waiter: WaiterRecord) => {
    if (!kot) return;
    if ((await setKotWaiter(kot.id, waiter)) > 0) setKot({ ...kot, waiter_id: waiter.id, waiter_name: waiter.waiter_name });
  };

  const columns: GridColumn<KotLineView>[] = [
    { name: '#', width: '40px', selector: (_row, i) => i + 1 },
    { name: 'ITEM NAME', grow: 3, selector: (row) => text(row.item_name) },
    { name: 'QTY', width: '60px', center: true, selector: (row) => row.qnty_billed },
    { name: 'PRICE', width: '90px', right: true, selector: (row) => formatAmount(row.price) },
    { name: 'AMOUNT', width: '100px', right: true, selector: (row) => formatAmount(row.amount) },
    {
      name: 'EDIT',
      actions: true,
      width: '48px',
      center: true,
      cell: (row) => <IconButton icon={EditIcon} size="sm" color="blue" aria-label="Change quantity" title="Change quantity" disabled={locked} onClick={() => setEditing({ ...row })} />,
    },
    {
      name: 'DEL',
      actions: true,
      width: '48px',
      center: true,
      cell: (row) => <IconButton icon={TrashIcon} size="sm" color="red" aria-label="Delete item" title="Delete item" disabled={locked} onClick={() => setRemoving(row)} />,
    },
  ];

  return (
    <div className="pw-page pw-edit-page" data-page="EditKotPage">
      <PageHeader icon={EditIcon} breadcrumb="Restaurant / Kitchen Orders" title="Edit KOT" />
      <div className="pw-edit-body">
        <div className="pw-edit-lines">
          <DataGrid columns={columns} rows={lines} />
        </div>
        {kot && <KotDetailsPanel kot={kot} />}
      </div>
      <FooterBar className="pw-edit-footer">
        <StatItem label="TOTAL ITEMS" value={num(kot?.item_count)} />
        <StatItem label="TOTAL QNTY" value={num(kot?.total_qnty)} />
        <AmountChip label="TOTAL" value={<span data-field="total">{formatAmount(kot?.total_amount)}</span>} />
        <div className="pw-footer-actions">
          <Checkbox label="PREVIEW" name="preview" checked={printing.preview} onChange={(e) => printing.setPreview(e.target.checked)} />
          <Button variant="primary" name="print" disabled={!kot} isLoading={printing.printing} onClick={() => kot && void printing.print(kot.id)}>
            PRINT
          </Button>
          <Button variant="outline" name="change-waiter" disabled={locked} onClick={() => setWaiterOpen(true)}>
            CHANGE WAITER
          </Button>
          <Button variant="outline" name="change-table" disabled={locked} onClick={() => setTableOpen(true)}>
            CHANGE TABLE
          </Button>
          <Button variant="danger" name="delete-kot" disabled={locked} onClick={() => setDeleteOpen(true)}>
            DELETE KOT
          </Button>
        </div>
      </FooterBar>

      <ChangeQuantityDialog line={editing} busy={busy} onSave={(edited) => void saveQuantity(edited)} onClose={() => setEditing(null)} />
      <DeleteKotLineDialog isOpen={removing !== null} busy={busy} onDelete={() => void removeLine()} onClose={() => setRemoving(null)} />
      <WaiterPicker
        isOpen={waiterOpen}
        onClose={() => setWaiterOpen(false)}
        onChoose={(w) => void chooseWaiter(w)}
        selectedId={kot && text(kot.waiter_name) !== '' ? kot.waiter_id : ''}
      />
      {kot && <ChangeKotTableDialog isOpen={tableOpen} kot={kot} table={table} onClose={() => setTableOpen(false)} />}
      <DeleteKotDialog isOpen={deleteOpen} setOpen={setDeleteOpen} kot={kot} onDeleted={goBack} />
      <PrintPreviewDialog
        isOpen={printing.previewData !== null}
        onClose={printing.closePreview}
        data={printing.previewData ?? {}}
        templateFile={PrintTemplates.KITCHEN_ORDER}
        title="KOT Print Preview"
      />
      <PrintFailedDialog isOpen={printing.printError !== ''} error={printing.printError} onClose={printing.closeError} />
    </div>
  );
}
