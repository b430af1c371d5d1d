// The editing context of one voucher: what a voucher page (or panel, or the
// ticket invoicing) holds and the steps it saves with. Pages save as they
// go: each action writes the line, its stock move, the re-totalled header
// (numbered in the same unit on its first store) and its eight posting rows
// as ONE unit of work (voucherActions.ts). A context runs its loads and
// actions one at a time, in call order, each from what the one before
// committed; its state changes only after a commit, so a failed action
// leaves state, caller's records and tables as they were. `VoucherProvider`
// (VoucherProvider.tsx) wraps one for React; tests and other modules drive
// it directly.
//
// Public API (createVoucherContext(routeId) -> VoucherContext):
//   state: getState() -> VoucherState, subscribe(listener) -> unsubscribe
//     vchType      the setup row of the voucher's type     ({} until loaded)
//     items        the live lines, in the order stored      ([])
//     master       the header                               (blankVoucherMaster())
//     currentInv   the item row picked for a new line       (null)
//     currentItem  the line being built                     (null)
//     readOnly     the voucher is deleted: every action refuses
//     loadFailed   the last load failed: every action refuses
//     error        why the last load or action failed ("" after a success)
//   setters: setVchType, setItems, setMaster, setCurrentInv, setCurrentItem (at once)
//   loads (a route id of one character, "0" or "n", means a new voucher):
//     init(code)              a new voucher of the type, unless the route names a stored one
//     loadData()              the stored voucher of the route id: live lines, header, setup row
//                             (its ledgers applied to the header, so it posts to today's)
//     initWithPid(pid, code)  the live voucher of that pid and type, else a new one with that pid
//     A load that fails leaves the initial state and sets loadFailed.
//   actions (each answers the rows written, 0 when nothing was written; `header` is the header
//   to use, normally state.master):
//     addItem(header, line), updateItem(header, line), deleteItem(header, line),
//     addAllItems(lines, header), updateAllItems(header, lines), updateMaster(header)
//     Each stores the header with the totals of its stored live lines (updateMaster too, so
//     a header copy held by a dialog cannot put stale totals back). addItem and addAllItems
//     give the caller's lines their stored ids and stamps after the commit.
//     updateItem and deleteItem answer 0 for a line that is not among `items`. updateAllItems
//     leaves the state alone (its caller sets items and master). A deleted voucher, found at
//     load or by an action's unit, refuses with "This voucher has been deleted and cannot be changed."
//   runAction(what, work): a unit of the voucher's steps composed with other writes (`work`
//     answers a VoucherAction), in the same turn; its header and lines become the state
//   applyDisc(percent, lines, header) -> { item_list, vch_master }: the voucher-wide discount
//     (percent 12.5 -> disc_p 1250) on the given header and lines, in place; writes nothing.
// To make an action part of a larger unit (ticket invoicing, bill settlement), compose the
// `...In(tx, ...)` steps of voucherActions.ts in that unit and take their result into the
// context with setItems / setMaster once it has committed.

import { toPaise } from '../db/formats';
import { logged, rowsWritten, unitOfWork, type UnitOfWork } from '../db';
import { errorText } from '../db/errorText';
import { newVoucher } from './newVoucher';
import { blankVoucherMaster, isLive, text, type VoucherLineRecord, type VoucherMaster, type VoucherSetup } from './records';
import { applyVoucherSetup, getVoucherSetup } from './setup';
import { computeVoucherTotals } from './totals';
import {
  addAllItemsIn,
  addItemIn,
  deleteItemIn,
  updateAllItemsIn,
  updateItemIn,
  updateMasterIn,
  type VoucherAction,
} from './voucherActions';
import { VoucherLine, type LineItemSource } from './voucherLine';
import { findVoucherByPid, getVoucherMaster, readVoucherLines, VoucherTexts } from './voucherStore';

export interface VoucherState {
  vchType: Partial<VoucherSetup>;
  items: VoucherLineRecord[];
  master: VoucherMaster;
  currentInv: LineItemSource | null;
  currentItem: VoucherLineRecord | null;
  readOnly: boolean;
  loadFailed: boolean;
  error: string;
}

export interface DiscountResult {
  item_list: VoucherLineRecord[];
  vch_master: VoucherMaster;
}

type Listener = (state: VoucherState) => void;

const initialState = (): VoucherState => ({
  vchType: {},
  items: [],
  master: blankVoucherMaster(),
  currentInv: null,
  currentItem: null,
  readOnly: false,
  loadFailed: false,
  error: '',
});

export class VoucherContext {
  private state: VoucherState = initialState();
  private readonly listeners = new Set<Listener>();
  // Loads and actions take turns: each starts after the one before has ended.
  private turn: Promise<unknown> = Promise.resolve();

  constructor(readonly routeId: string) {}

  getState(): VoucherState {
    return this.state;
  }

  subscribe(listener: Listener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private change(values: Partial<VoucherState>): void {
    this.state = { ...this.state, ...values };
    for (const listener of this.listeners) listener(this.state);
  }

  setVchType = (vchType: Partial<VoucherSetup>): void => this.change({ vchType });
  setItems = (items: VoucherLineRecord[]): void => this.change({ items });
  setMaster = (master: VoucherMaster): void => this.change({ master });
  setCurrentInv = (currentInv: LineItemSource | null): void => this.change({ currentInv });
  setCurrentItem = (currentItem: VoucherLineRecord | null): void => this.change({ currentItem });

  private inTurn<T>(job: () => Promise<T>): Promise<T> {
    const result = this.turn.then(job);
    this.turn = result.catch(() => undefined);
    return result;
  }

  // ---- loads -------------------------------------------------------------

  private load(what: string, job: () => Promise<Partial<VoucherState> | null>): Promise<void> {
    return this.inTurn(async () => {
      try {
        const loaded = await job();
        if (loaded) this.change({ ...initialState(), ...loaded });
      } catch (error) {
        logged(what, error);
        this.change({ ...initialState(), loadFailed: true, error: errorText(error) });
      }
    });
  }

  private async opened(id: string): Promise<Partial<VoucherState>> {
    const [lines, header] = await Promise.all([readVoucherLines(id), getVoucherMaster(id)]);
    if (!header) throw new Error(VoucherTexts.NOT_FOUND);
    const setup = await getVoucherSetup(header.vch_type);
    if (!setup) throw new Error(`Voucher type ${String(header.vch_type)} has no setup row`);
    const readOnly = !isLive(header);
    return { items: lines, master: applyVoucherSetup(header, setup), vchType: setup, readOnly, error: readOnly ? VoucherTexts.DELETED : '' };
  }

  init(code: number | string): Promise<void> {
    return this.load('opening a new voucher', async () => {
      if (this.routeId.length > 1) return null;
      const { master, vType } = await newVoucher(code);
      return { master, vchType: vType };
    });
  }

  loadData(): Promise<void> {
    return this.load('opening a voucher', async () => (this.routeId.length < 2 ? null : this.opened(this.routeId)));
  }

  initWithPid(pid: string, code: number | string): Promise<void> {
    return this.load('opening a voucher', async () => {
      const found = await findVoucherByPid(pid, code);
      if (found) return this.opened(found.id);
      const { master, vType } = await newVoucher(code);
      return { master: { ...master, pid }, vchType: vType };
    });
  }

  // ---- actions -----------------------------------------------------------

  private refusal(): string | null {
    if (this.state.readOnly) return VoucherTexts.DELETED;
    if (this.state.loadFailed) return VoucherTexts.NOT_LOADED;
    return null;
  }

  /**
   * Runs one action as one unit in the context's turn; `commit` takes the
   * stored result into state after the unit has committed. `guard` may
   * refuse the action from the state the turn starts with.
   */
  private act<R extends VoucherAction>(
    what: string,
    work: (tx: UnitOfWork) => Promise<R>,
    commit: (result: R) => Partial<VoucherState> | null,
    guard: () => string | null = () => null,
  ): Promise<number> {
    return this.inTurn(async () => {
      const refused = this.refusal() ?? guard();
      if (refused) {
        this.change({ error: refused });
        return 0;
      }
      let result: R;
      try {
        result = await unitOfWork(work);
      } catch (error) {
        logged(what, error);
        const message = errorText(error);
        this.change(message === VoucherTexts.DELETED ? { error: message, readOnly: true } : { error: message });
        return 0;
      }
      this.change({ ...commit(result), error: '' });
      return rowsWritten(...result.writes);
    });
  }

  /** Refuses a line that is not among the context's lines. */
  private lineGuard(line: Pick<VoucherLineRecord, 'id'>): () => string | null {
    return () => (this.state.items.some((l) => l.id === line.id) ? null : `the voucher line ${text(line.id)} was not found`);
  }

  private static taken(done: VoucherAction): Partial<VoucherState> {
    return { items: done.items, master: done.master };
  }

  addItem(header: VoucherMaster, line: VoucherLineRecord): Promise<number> {
    return this.act(
      'adding a voucher line',
      (tx) => addItemIn(tx, header, line),
      (done) => {
        Object.assign(line, done.line);
        return VoucherContext.taken(done);
      },
    );
  }

  updateItem(header: VoucherMaster, line: VoucherLineRecord): Promise<number> {
    return this.act('changing a voucher line', (tx) => updateItemIn(tx, header, line), VoucherContext.taken, this.lineGuard(line));
  }

  deleteItem(header: VoucherMaster, line: VoucherLineRecord): Promise<number> {
    return this.act('removing a voucher line', (tx) => deleteItemIn(tx, header, line), VoucherContext.taken, this.lineGuard(line));
  }

  addAllItems(lines: VoucherLineRecord[], header: VoucherMaster): Promise<number> {
    return this.act(
      'storing the voucher lines',
      (tx) => addAllItemsIn(tx, lines, header),
      (done) => {
        lines.forEach((line, i) => Object.assign(line, done.added[i]));
        return VoucherContext.taken(done);
      },
    );
  }

  updateAllItems(header: VoucherMaster, lines: VoucherLineRecord[]): Promise<number> {
    return this.act('changing the voucher lines', (tx) => updateAllItemsIn(tx, header, lines), () => null);
  }

  updateMaster(header: VoucherMaster): Promise<number> {
    return this.act('storing the voucher', (tx) => updateMasterIn(tx, header), (done) => ({ master: done.master }));
  }

  /**
   * A unit that composes the voucher's steps with writes of its own (bill
   * settlement, a dialog's save of lines and header), run in the context's
   * turn; its stored header and lines become the state after the commit.
   */
  runAction(what: string, work: (tx: UnitOfWork) => Promise<VoucherAction>): Promise<number> {
    return this.act(what, work, VoucherContext.taken);
  }

  applyDisc(percent: number | string, lines: VoucherLineRecord[], header: VoucherMaster): DiscountResult {
    header.disc_p = toPaise(percent);
    const item_list = lines.map((line) => new VoucherLine(line, header).calculate().getItem());
    return { item_list, vch_master: computeVoucherTotals(item_list, header) };
  }
}

export function createVoucherContext(routeId: string): VoucherContext {
  return new VoucherContext(routeId);
}
