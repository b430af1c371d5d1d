// The state of the order-entry page: the table, the ticket being built, its
// lines in memory, the menu and the tiles shown, and saving. Nothing is
// written before SAVE; closing the page drops the lines.
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { listCategories } from '../../inventory/categories';
import { listMenuPriceRows, searchItems } from '../../inventory/items';
import type { CategoryRecord, PriceRow } from '../../inventory/records';
import { TAKE_AWAY_NAME, isTakeAwayTableId } from '../codes';
import { insertKot } from '../kotWriters';
import { printKot as printTicket, printKotDocument } from '../print';
import { blankKot, blankTable, text, type KotHeader, type KotLine, type TableRecord, type WaiterRecord } from '../records';
import { addHiddenTable, getTable } from '../tables';
import { BUSY_MARK_DELAY_MS } from '../../frame/kit';
import { errorText } from '../../print/errorText';
import { addKotLine, stepKotLine, type MenuRow } from './kotLines';

/** Tiles shown on opening and whenever the menu rows are reloaded. */
export const FIRST_TILES = 20;

export const OrderTexts = {
  SAVE_FAILED: 'The KOT could not be saved. Nothing was stored; the order is still here, try SAVE again.',
  TABLE_NOT_FOUND: 'This dining table was not found. The order cannot be saved.',
  TAKE_AWAY_FAILED: 'The take-away counter could not be set up. The order cannot be saved.',
  LOAD_FAILED: 'The menu or the table could not be read.',
} as const;

/** A ticket that was saved but whose printing failed: what to tell, and where the page goes next. */
export interface PrintFailure {
  kotNo: number;
  error: string;
}

export interface SaveOutcome {
  saved: boolean;
  printFailure?: PrintFailure;
}

export interface KotContextValue {
  tid: string;
  type: string;
  table: TableRecord;
  tableReady: boolean;
  master: KotHeader;
  kotItems: KotLine[];
  itemCats: CategoryRecord[];
  itemList: PriceRow[];
  filteredItems: MenuRow[];
  chosenCat: string;
  search: string;
  saving: boolean;
  message: string;
  initialize: () => Promise<void>;
  chooseCategory: (cat: CategoryRecord) => void;
  onItemAdd: (row: MenuRow) => void;
  onItemEdit: (lineId: string, up: boolean) => void;
  onSearchText: (value: string) => void;
  onItemSearch: (key: string) => void;
  setWaiter: (waiter: Pick<WaiterRecord, 'id' | 'waiter_name'>) => void;
  saveKot: (print?: boolean) => Promise<SaveOutcome>;
  printKot: (kotId: string) => Promise<unknown>;
  setKotItems: (lines: KotLine[]) => void;
  setMaster: (master: KotHeader) => void;
  setFilteredItems: (rows: MenuRow[]) => void;
}

export const KotContext = createContext<KotContextValue | null>(null);

export function useKot(): KotContextValue {
  const value = useContext(KotContext);
  if (!value) throw new Error('useKot outside KotProvider');
  return value;
}

/** The tiles of a category: a group shows its items by group, a category by category. */
export function rowsOfCategory(rows: readonly PriceRow[], cat: Pick<CategoryRecord, 'id' | 'p_id'>): PriceRow[] {
  const byGroup = text(cat.p_id) === '1';
  return rows.filter((r) => text(byGroup ? r.group_id : r.cat_id) === cat.id);
}

export interface KotProviderProps {
  tid: string;
  type: string;
  /** Where the page goes after a save: back to the floor, or on to the table's invoice. */
  onSaved: () => void;
  children: ReactNode;
}

export function KotProvider({ tid, type, onSaved, children }: KotProviderProps) {
  const [table, setTable] = useState<TableRecord>(blankTable);
  const [tableReady, setTableReady] = useState(false);
  const [master, setMaster] = useState<KotHeader>(blankKot);
  const [kotItems, setKotItems] = useState<KotLine[]>([]);
  const [itemCats, setItemCats] = useState<CategoryRecord[]>([]);
  const [itemList, setItemList] = useState<PriceRow[]>([]);
  const [filteredItems, setFilteredItems] = useState<MenuRow[]>([]);
  const [chosenCat, setChosenCat] = useState('');
  const [search, setSearch] = useState('');
  const [saving, setSaving] = useState(false);
  const [message, setMessage] = useState('');
  // A save holds this from the first press on, so a second press makes no second ticket.
  const savingNow = useRef(false);
  // Searches answer out of order; only the latest one may set the tiles.
  const searches = useRef(0);
  const lines = useRef<KotLine[]>([]);
  lines.current = kotItems;
  // A save outlives a page closed while it runs; it must not move the closed page on.
  const open = useRef(true);
  useEffect(() => {
    open.current = true;
    return () => {
      open.current = false;
    };
  }, []);

  const initialize = useCallback(async () => {
    setMessage('');
    try {
      const [found, cats, rows] = await Promise.all([getTable(tid), listCategories(), listMenuPriceRows()]);
      setItemCats(cats);
      setItemList(rows);
      setFilteredItems(rows.slice(0, FIRST_TILES));
      if (found) {
        setTable(found);
        setTableReady(true);
      } else if (isTakeAwayTableId(tid)) {
        // The company's first take-away order sets up its counter, read back
        // as stored.
        await addHiddenTable(tid, TAKE_AWAY_NAME);
        const made = await getTable(tid);
        if (made) {
          setTable(made);
          setTableReady(true);
        } else setMessage(OrderTexts.TAKE_AWAY_FAILED);
      } else setMessage(OrderTexts.TABLE_NOT_FOUND);
    } catch (error) {
      console.error({ err: 'Error in opening order entry', error });
      setMessage(OrderTexts.LOAD_FAILED);
    }
  }, [tid]);

  const chooseCategory = useCallback(
    (cat: CategoryRecord) => {
      setChosenCat(cat.id);
      setFilteredItems(rowsOfCategory(itemList, cat));
    },
    [itemList],
  );

  // While a save runs the lines are what is being stored: a line added then
  // (Enter in the search field reaches here too) would be dropped unsaved.
  const onItemAdd = useCallback((row: MenuRow) => {
    if (!savingNow.current) setKotItems((current) => addKotLine(row, current).lines);
  }, []);
  const onItemEdit = useCallback((lineId: string, up: boolean) => {
    if (!savingNow.current) setKotItems((current) => stepKotLine(lineId, current, up).lines);
  }, []);

  const runSearch = useCallback(async (value: string): Promise<PriceRow[] | null> => {
    const ticket = ++searches.current;
    const rows = await searchItems(value);
    if (ticket !== searches.current) return null;
    setChosenCat('');
    setFilteredItems(rows);
    return rows;
  }, []);

  const onSearchText = useCallback(
    (value: string) => {
      setSearch(value);
      void runSearch(value);
    },
    [runSearch],
  );

  const searchText = useRef('');
  searchText.current = search;
  const onItemSearch = useCallback(
    (key: string) => {
      if (key !== 'Enter') return;
      void runSearch(searchText.current).then((rows) => {
        if (rows && rows.length === 1) onItemAdd(rows[0]);
      });
    },
    [runSearch, onItemAdd],
  );

  const setWaiter = useCallback((waiter: Pick<WaiterRecord, 'id' | 'waiter_name'>) => {
    setMaster((m) => ({ ...m, waiter_id: waiter.id, waiter_name: text(waiter.waiter_name) }));
  }, []);

  const printKot = useCallback((kotId: string) => printTicket(kotId), []);

  const saveKot = useCallback(
    async (print = false): Promise<SaveOutcome> => {
      if (savingNow.current || !tableReady || lines.current.length === 0) return { saved: false };
      savingNow.current = true;
      // The ticket and its table's new total are stored together; the table
      // copy takes the new total once they are, and the page shows it only
      // when it stays (a print failure).
      const counted = { ...table };
      const saving = insertKot(lines.current, master, counted, type, { forPrint: print });
      // A save usually ends long before a busy page would be seen; drawing it
      // meanwhile would only hold up the save's own answer.
      const busy = setTimeout(() => {
        setSaving(true);
        setMessage('');
      }, BUSY_MARK_DELAY_MS);
      const saved = await saving;
      if (!saved) {
        clearTimeout(busy);
        savingNow.current = false;
        setSaving(false);
        setMessage(OrderTexts.SAVE_FAILED);
        return { saved: false };
      }
      // The ticket stands from here on; the page stays locked until it leaves.
      if (print) {
        try {
          // The save read the ticket back in its own transaction, as the kitchen template reads it.
          await (saved.stored ? printKotDocument(saved.stored.header, saved.stored.items) : printKot(saved.master.id));
        } catch (error) {
          console.error('printKotError', error);
          clearTimeout(busy);
          setSaving(true);
          setTable(counted);
          return { saved: true, printFailure: { kotNo: saved.master.kot_sl_no, error: errorText(error) } };
        }
      }
      clearTimeout(busy);
      // The page leaves at once, so the table's new total is not drawn on it first.
      if (open.current) onSaved();
      return { saved: true };
    },
    [master, table, tableReady, type, printKot, onSaved],
  );

  const value = useMemo<KotContextValue>(
    () => ({
      tid,
      type,
      table,
      tableReady,
      master,
      kotItems,
      itemCats,
      itemList,
      filteredItems,
      chosenCat,
      search,
      saving,
      message,
      initialize,
      chooseCategory,
      onItemAdd,
      onItemEdit,
      onSearchText,
      onItemSearch,
      setWaiter,
      saveKot,
      printKot,
      setKotItems,
      setMaster,
      setFilteredItems,
    }),
    [tid, type, table, tableReady, master, kotItems, itemCats, itemList, filteredItems, chosenCat, search, saving, message, initialize, chooseCategory, onItemAdd, onItemEdit, onSearchText, onItemSearch, setWaiter, saveKot, printKot],
  );

  return <KotContext.Provider value={value}>{children}</KotContext.Provider>;
}
