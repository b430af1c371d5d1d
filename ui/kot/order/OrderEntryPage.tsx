// Taking a new ticket for one table: menu by category or search, the lines
// with their quantities, a waiter, and SAVE (optionally printing at once).
// A dine-in save returns to the floor; any other type goes on to the
// table's invoice.
import { useCallback, useEffect, useState } from 'react';
import { ClipboardListIcon, PrinterIcon, SaveIcon } from '../../frame/icons';
import { Alert, Button, FooterBar, PageHeader } from '../../frame/kit';
import { useNavigate, useParams } from '../../frame/navigation';
import { KotTypes } from '../codes';
import { PrintFailedDialog } from '../../print/PrintFailedDialog';
import { WaiterPicker } from '../pages/WaiterPicker';
import { text } from '../records';
import { CategoriesPane } from './CategoriesPane';
import { backToFloor } from './floorNavigation';
import { ItemsPane } from './ItemsPane';
import { KotProvider, useKot, type PrintFailure } from './KotProvider';
import { OrderPane } from './OrderPane';
import './order.css';

/** What the print-failed dialog says after a ticket was stored but not printed. */
export function savedButNotPrinted(failure: PrintFailure): string {
  return `KOT No. ${failure.kotNo} is saved, but it was not printed. ${failure.error}`;
}

function OrderEntry({ onSaved }: { onSaved: () => void }) {
  const kot = useKot();
  const { initialize } = kot;
  const [pickerOpen, setPickerOpen] = useState(false);
  const [printFailure, setPrintFailure] = useState<PrintFailure | null>(null);

  useEffect(() => {
    void initialize();
  }, [initialize]);

  const save = async (print: boolean) => {
    const outcome = await kot.saveKot(print);
    if (outcome.printFailure) setPrintFailure(outcome.printFailure);
  };

  const locked = kot.saving;
  const canSave = kot.kotItems.length > 0 && kot.tableReady && !locked;

  return (
    <div className="pw-page pw-order-page" data-page="OrderEntryPage">
      <PageHeader icon={ClipboardListIcon} breadcrumb="Restaurant / Kitchen Orders" title="Order Entry" />
      {kot.message !== '' && <Alert variant="error" className="pw-order-message" message={kot.message} />}
      <div className="pw-order-panes">
        <CategoriesPane categories={kot.itemCats} chosen={kot.chosenCat} onChoose={kot.chooseCategory} />
        <ItemsPane tiles={kot.filteredItems} search={kot.search} onSearchText={kot.onSearchText} onSearchKey={kot.onItemSearch} onAdd={locked ? () => undefined : kot.onItemAdd} />
        <OrderPane
          tableName={text(kot.table.table_name)}
          waiterName={text(kot.master.waiter_name)}
          lines={kot.kotItems}
          disabled={locked}
          onStep={kot.onItemEdit}
          onPickWaiter={() => setPickerOpen(true)}
        />
      </div>
      <FooterBar className="pw-order-footer">
        <span className="pw-order-footer-space" />
        <Button variant="secondary" size="md" name="save-kot" disabled={!canSave} isLoading={locked} onClick={() => void save(false)}>
          <SaveIcon size={16} /> SAVE KOT
        </Button>
        <Button variant="primary" size="md" name="save-print-kot" disabled={!canSave} isLoading={locked} onClick={() => void save(true)}>
          <PrinterIcon size={16} /> SAVE + PRINT KOT
        </Button>
      </FooterBar>
      <WaiterPicker
        isOpen={pickerOpen}
        onClose={() => setPickerOpen(false)}
        onChoose={kot.setWaiter}
        selectedId={text(kot.master.waiter_name) !== '' ? kot.master.waiter_id : ''}
      />
      <PrintFailedDialog
        isOpen={printFailure !== null}
        error={printFailure ? savedButNotPrinted(printFailure) : ''}
        onClose={() => {
          setPrintFailure(null);
          onSaved();
        }}
        // Escape leaves the page by itself.
        onEscape={() => setPrintFailure(null)}
      />
    </div>
  );
}

export function OrderEntryPage() {
  const { tid = '', type = '' } = useParams<'tid' | 'type'>();
  const navigate = useNavigate();
  const onSaved = useCallback(() => {
    if (Number(type) === KotTypes.DINE_IN) backToFloor(navigate);
    else void navigate(`/kot/${encodeURIComponent(tid)}/${encodeURIComponent(type)}/invoice`);
  }, [navigate, tid, type]);
  return (
    <KotProvider key={`${tid}/${type}`} tid={tid} type={type} onSaved={onSaved}>
      <OrderEntry onSaved={onSaved} />
    </KotProvider>
  );
}
