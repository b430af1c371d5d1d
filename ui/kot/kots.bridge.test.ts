// The floor's data core against the real SQL service: numbering, saving,
// refreshing, line edits, moves and invoicing on a freshly upgraded file.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { QueryBuilder, TableNames, execSql, insertRow, updateRows } from '../db';
import { financialYearOf } from '../db/formats';
import { markKotsInvoiced, moveKotToTable, moveTableKots } from './kotMoves';
import { deleteKot, deleteKotLine, insertKot, setKotWaiter, updateKotLineQty, type SavedKot } from './kotWriters';
import { dashboardStats } from './dashboard';
import { getKot, listInvoiceKotItems, listInvoiceKots, listKotItems, listTableOpenKots, listTablePendingKotItems } from './kots';
import { nextKotNumber } from './numbering';
import { blankKot, blankTable, blankWaiter, type KotHeader, type KotLine, type KotLineView, type TableRecord, type WaiterRecord } from './records';
import {
  addHiddenTable,
  addTable,
  clearTable,
  getTable,
  listActiveTables,
  listAllTables,
  listInactiveTables,
  listOccupiedTables,
  listVacantTables,
  refreshTableTotal,
  updateTable,
} from './tables';
import { getWaiter, insertWaiter, listWaiters, updateWaiter } from './waiters';
import { useQuietBridge } from '../testing/quietBridge';
import { kotLine } from './testing/kotLine';
import { freshCompany } from '../testing/companyFile';
import { everyTable, refuseStep, type Step } from '../testing/refusedSteps';

const bridge = useQuietBridge();
let company = '';

afterEach(() => vi.useRealTimers());

beforeEach(async () => {
  company = await freshCompany('K');
  const price = { id: 'P1', cid: company, item_code: 'T1', item_name: 'TEA', group_id: 'G', cat_id: 'C', variant_group: '1', variant_name: 'PRIMARY', price_incl_tax: 2000 };
  expect(await insertRow(TableNames.RESTRO_INVENTORY_PRICE_N_STK, price)).toBe(1);
  expect(await insertRow(TableNames.RESTRO_INVENTORY_PRICE_N_STK, { ...price, id: 'P2', item_code: 'C1', item_name: 'COFFEE' })).toBe(1);
});

type Row = Record<string, unknown>;

async function table(id: string, extra: Partial<TableRecord> = {}): Promise<TableRecord> {
  const record: TableRecord = { ...blankTable(), id, table_name: `T-${id}`, table_type: 'HALL', cid: company, ...extra };
  expect(await insertRow(TableNames.RESTRO_TABLES, record)).toBe(1);
  return record;
}

async function save(t: TableRecord, lines: KotLine[], header: Partial<KotHeader> = blankKot()): Promise<SavedKot> {
  const saved = await insertKot(lines, header, t, 105);
  expect(saved).not.toBeNull();
  return saved!;
}

const all = (name: string, where = '1 = ?', params: unknown[] = [1]) =>
  new QueryBuilder().from(name).where(where, params as string[]).orderBy('rowid').getRows<Row>().then((r) => r ?? []);

const stored = async (id: string) => (await getTable(id))!;

/** Every line sits on the table its header names. */
async function expectTogether(): Promise<void> {
  const headers = new Map((await all(TableNames.RESTRO_KOT_MASTER)).map((h) => [h.id, h]));
  for (const l of await all(TableNames.RESTRO_KOT_ITEMS)) {
    const h = headers.get(l.kot_master_id);
    expect(h, `header of line ${String(l.id)}`).toBeDefined();
    expect([l.table_id, l.table_name]).toEqual([h!.table_id, h!.table_name]);
  }
}

describe('dining tables', () => {
  it('lists live, all and de-activated tables, never the hidden counter, and keeps stamps', async () => {
    const added = { ...blankTable(), table_name: 'T1', table_type: 'HALL' };
    expect(await addTable(added)).toBe(1);
    expect(added).toMatchObject({ cid: company, create_by: 'U1', update_on: 0 });
    await table('OFF', { is_active: 'N' });
    expect(await addHiddenTable(`102${company}`, 'TAKE-AWAY')).toBe(1);
    const names = (rows: TableRecord[]) => rows.map((t) => t.table_name).sort();
    expect(names(await listActiveTables())).toEqual(['T1']);
    expect(names(await listAllTables())).toEqual(['T-OFF', 'T1']);
    expect(names(await listInactiveTables())).toEqual(['T-OFF']);
    expect(await getTable(`102${company}`)).toMatchObject({ table_name: 'TAKE-AWAY', table_type: 'TAKE-AWAY', is_active: 'H', status: 0 });

    expect(await updateTable(added.id, { table_name: 'T9', table_type: 'ROOF', is_active: 'N' })).toBe(1);
    expect(await stored(added.id)).toMatchObject({ table_name: 'T9', table_type: 'ROOF', is_active: 'N', modify_by: 'U1' });
    expect(await listActiveTables()).toEqual([]);
  });
});

describe('ticket numbering', () => {
  const FY = '2026-27';
  const at = (y: number, m: number, d: number, h = 12, min = 0) => new Date(y, m - 1, d, h, min).getTime();
  it.each([
    { name: 'an empty year starts at 1', rows: [], now: at(2026, 6, 1), fyear: FY, serial: 1 },
    { name: 'the highest serial, deleted, is not given again', rows: [[FY, 1, 'Y'], [FY, 2, 'Y'], [FY, 3, 'N']], now: at(2026, 6, 1), fyear: FY, serial: 4 },
    { name: "another year's tickets are ignored", rows: [['2025-26', 40, 'Y'], [FY, 2, 'Y'], ['2027-28', 9, 'Y']], now: at(2026, 6, 1), fyear: FY, serial: 3 },
    { name: '31 March 23:59 still belongs to the old year', rows: [[FY, 5, 'Y']], now: at(2027, 3, 31, 23, 59), fyear: FY, serial: 6 },
    { name: '1 April 00:00 starts the new year', rows: [[FY, 5, 'Y']], now: at(2027, 4, 1, 0, 0), fyear: '2027-28', serial: 1 },
  ] as { name: string; rows: [string, number, string][]; now: number; fyear: string; serial: number }[])('$name', async ({ rows, now, fyear, serial }) => {
    for (const [fy, sl, active] of rows) {
      const header = { ...blankKot(), id: `H${fy}${sl}`, fyear: fy, kot_sl_no: sl, is_active: active, cid: company };
      expect(await insertRow(TableNames.RESTRO_KOT_MASTER, header)).toBe(1);
    }
    const t = await table('A');
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(now);
    expect(financialYearOf(Date.now())).toBe(fyear);
    expect(await nextKotNumber(fyear)).toBe(serial);
    const saved = await save(t, [kotLine('P1', 1, 2000)]);
    expect([saved.master.fyear, saved.master.kot_sl_no, saved.master.long_date]).toEqual([fyear, serial, now]);
    expect(await new QueryBuilder().from(TableNames.RESTRO_KOT_MASTER).get(saved.master.id)).toMatchObject({ fyear, kot_sl_no: serial });
  });
});

describe('saving a ticket', () => {
  it('gives two saves started together two complete tickets with distinct serials', async () => {
    const t = await table('A');
    const [a, b] = await Promise.all([
      insertKot([kotLine('P1', 2, 2000), kotLine('P2', 1, 3000)], blankKot(), t, 105),
      insertKot([kotLine('P1', 1, 2000)], { ...blankKot(), waiter_id: 'W9', waiter_name: 'ASHA' }, t, 105),
    ]);
    expect([a?.master.kot_sl_no, b?.master.kot_sl_no].sort()).toEqual([1, 2]);
    const headers = await all(TableNames.RESTRO_KOT_MASTER);
    expect(headers.map((h) => [h.kot_sl_no, h.item_count, h.total_qnty, h.total_amount, h.waiter_id, h.waiter_name, h.kot_type_name])).toEqual([
      [a!.master.kot_sl_no, 2, 3, 7000, 'U1', '', 'DINE IN'],
      [b!.master.kot_sl_no, 1, 1, 2000, 'W9', 'ASHA', 'DINE IN'],
    ]);
    for (const saved of [a!, b!]) {
      const lines = await all(TableNames.RESTRO_KOT_ITEMS, 'kot_master_id = ?', [saved.master.id]);
      expect(lines).toHaveLength(saved.items.length);
      for (const l of lines) expect(l).toMatchObject({ kot_sl_no: saved.master.kot_sl_no, table_id: 'A', table_name: 'T-A', cid: company, create_by: 'U1' });
    }
  });

  it('leaves no trace when the second line cannot be stored', async () => {
    const t = await table('A');
    const broken = { ...kotLine('P2', 1, 3000), price_id: null } as unknown as KotLine;
    expect(await insertKot([kotLine('P1', 1, 2000), broken, kotLine('P1', 1, 2000)], blankKot(), t, 105)).toBeNull();
    expect(await all(TableNames.RESTRO_KOT_MASTER)).toEqual([]);
    expect(await all(TableNames.RESTRO_KOT_ITEMS)).toEqual([]);
    // The serial it would have had is still the next one.
    expect((await save(t, [kotLine('P1', 1, 2000)])).master.kot_sl_no).toBe(1);
  });
});

describe('a ticket save and its table', () => {
  it('stores the ticket and refreshes the table in one call for all its writes', async () => {
    const t = await table('A');
    await save(t, [kotLine('P1', 1, 2000)]);
    const before = bridge.sent.length;
    const saved = await save(t, Array.from({ length: 10 }, (_, i) => kotLine(i % 2 ? 'P1' : 'P2', 1, 1000 + i)));
    // The serial is computed by the header's insert: header, ten lines and refresh are one call.
    expect(bridge.sent.slice(before).map((c) => c.cmd)).toEqual(['plugin:sql|batch']);
    expect([saved.master.kot_sl_no, t.status, t.curr_value]).toEqual([2, 1, 2000 + 10045]);
    expect(await stored('A')).toMatchObject({ status: 1, curr_value: 12045 });
  });

  it.each([
    ['the header', `BEFORE INSERT ON ${TableNames.RESTRO_KOT_MASTER}`],
    ['the second line', `BEFORE INSERT ON ${TableNames.RESTRO_KOT_ITEMS} WHEN NEW.item_name = 'SECOND'`],
    ["the table's refresh", `BEFORE UPDATE ON ${TableNames.RESTRO_TABLES}`],
  ])('stores nothing and leaves the table as it was when %s fails, and a retry succeeds', async (_step, when) => {
    const t = await table('A', { status: 2, curr_value: 9000, invoice_id: 'V1' });
    const lines = [kotLine('P1', 1, 2000), { ...kotLine('P2', 2, 3000), item_name: 'SECOND' }];
    await execSql(`CREATE TRIGGER refuse_step ${when} BEGIN SELECT RAISE(ABORT, 'refused'); END`);
    expect(await insertKot(lines, blankKot(), t, 105)).toBeNull();
    expect(await all(TableNames.RESTRO_KOT_MASTER)).toEqual([]);
    expect(await all(TableNames.RESTRO_KOT_ITEMS)).toEqual([]);
    expect(await stored('A')).toMatchObject({ status: 2, curr_value: 9000, invoice_id: 'V1' });
    expect([t.status, t.curr_value]).toEqual([2, 9000]);

    await execSql('DROP TRIGGER refuse_step');
    expect((await save(t, lines)).master.kot_sl_no).toBe(1);
    expect(await stored('A')).toMatchObject({ status: 1, curr_value: 8000, invoice_id: 'V1' });
  });

  it('writes only the refreshed fields, so what changed since the page read the table stays', async () => {
    const t = await table('A');
    const card = await stored('A');
    expect(await updateRows(TableNames.RESTRO_TABLES, { table_name: 'ROOF 1', is_active: 'N', invoice_id: 'V7' }, { id: 'A' })).toBe(1);
    await save(card, [kotLine('P1', 2, 2000)]);
    expect(await stored('A')).toMatchObject({ table_name: 'ROOF 1', is_active: 'N', invoice_id: 'V7', status: 1, curr_value: 4000 });
    expect(await refreshTableTotal(t)).toBe(1);
    expect(await stored('A')).toMatchObject({ table_name: 'ROOF 1', is_active: 'N', invoice_id: 'V7', create_on: card.create_on });
  });

  it("refreshes a deleted ticket's table with the deletion, and a failed refresh keeps the ticket", async () => {
    const t = await table('A');
    const keep = await save(t, [kotLine('P1', 1, 2000)]);
    const gone = await save(t, [kotLine('P2', 1, 3000)]);
    expect(await deleteKot(gone.master.id, 'WRONG')).toBe(2);
    expect(await stored('A')).toMatchObject({ status: 1, curr_value: 2000 });
    await execSql(`CREATE TRIGGER refuse_step BEFORE UPDATE ON ${TableNames.RESTRO_TABLES} BEGIN SELECT RAISE(ABORT, 'refused'); END`);
    expect(await deleteKot(keep.master.id, 'WRONG')).toBe(0);
    expect(await getKot(keep.master.id)).toMatchObject({ is_active: 'Y' });
  });
});

describe('refreshing a table', () => {
  it.each([
    { name: 'no pending ticket empties a table', before: { status: 1, curr_value: 5000 }, lines: [] as [string, number, number][], status: 0, total: 0 },
    { name: 'a billed table with a new pending ticket is occupied', before: { status: 2, curr_value: 9000, invoice_id: 'V1' }, lines: [['P1', 2, 2000]] as [string, number, number][], status: 1, total: 4000 },
    { name: 'a pending ticket that totals 0 still occupies its table', before: { status: 0, curr_value: 0 }, lines: [['P1', 1, 0]] as [string, number, number][], status: 1, total: 0 },
  ])('$name', async ({ before, lines, status, total }) => {
    const t = await table('A', before);
    if (lines.length > 0) await save(t, lines.map(([p, q, pr]) => kotLine(p, q, pr)));
    // Invoiced and deleted tickets never count, nor does a ticket moved here and billed.
    const other = await save(await table('B'), [kotLine('P1', 1, 100)]);
    await moveKotToTable(other.master, await stored('B'), await stored('A'));
    await markKotsInvoiced([other.master], { id: 'V0', vch_no: '2026-27/1' }, await stored('B'));
    await deleteKot((await save(t, [kotLine('P2', 1, 300)])).master.id, 'WRONG');
    // The move refreshed A; put back the state under test.
    expect(await updateRows(TableNames.RESTRO_TABLES, { invoice_id: '', ...before }, { id: 'A' })).toBe(1);
    const record = await stored('A');
    expect([record.status, record.curr_value]).toEqual([before.status, before.curr_value]);
    expect(await refreshTableTotal(record)).toBe(1);
    expect([record.status, record.curr_value]).toEqual([status, total]);
    expect(await stored('A')).toMatchObject({ status, curr_value: total, invoice_id: before.invoice_id ?? '' });
  });
});

describe('clearing a billed table', () => {
  it.each([
    { name: 'without pending tickets it becomes available', moved: false, status: 0, total: 0 },
    { name: 'with a ticket moved to it after the bill it is live again', moved: true, status: 1, total: 4000 },
  ])('$name', async ({ moved, status, total }) => {
    const a = await table('A', { status: 2, curr_value: 9000, invoice_id: 'V1' });
    // The card as the dashboard read it, before anything moved.
    const card = await stored('A');
    if (moved) {
      const b = await table('B');
      const k = await save(b, [kotLine('P1', 2, 2000)]);
      expect(await moveKotToTable(k.master, b, a)).toBe(2);
    }
    expect(await clearTable(card)).toBe(1);
    expect([card.status, card.curr_value, card.invoice_id]).toEqual([status, total, '']);
    expect(await stored('A')).toMatchObject({ status, curr_value: total, invoice_id: '' });
  });
});

describe('deleting a ticket', () => {
  it('deletes the header with its reason and every line, leaving its status', async () => {
    const t = await table('A');
    const saved = await save(t, [kotLine('P1', 2, 2000), kotLine('P2', 1, 3000)]);
    expect(await deleteKot(saved.master.id, 'WRONG TABLE')).toBe(3);
    expect(await new QueryBuilder().from(TableNames.RESTRO_KOT_MASTER).get(saved.master.id)).toMatchObject({
      is_active: 'N',
      kot_note: 'WRONG TABLE',
      kot_status: 0,
      modify_by: 'U1',
    });
    expect((await all(TableNames.RESTRO_KOT_ITEMS)).map((l) => [l.is_active, l.modify_by])).toEqual([
      ['N', 'U1'],
      ['N', 'U1'],
    ]);
    expect(await refreshTableTotal(t)).toBe(1);
    expect([t.status, t.curr_value]).toEqual([0, 0]);
    expect(await deleteKot('GONE', 'x')).toBe(0);
  });
});

describe('editing the lines of a ticket', () => {
  it('keeps header, lines and table totals in step, and deletes the ticket with its last line', async () => {
    const t = await table('A');
    const saved = await save(t, [kotLine('P1', 2, 2000), kotLine('P2', 1, 3000)]);
    await refreshTableTotal(t);
    let lines: KotLineView[] = await listKotItems(saved.master.id);
    let header: KotHeader = saved.master;
    const setLines = (l: KotLineView[]) => (lines = l);
    const setHeader = (h: KotHeader) => (header = h);
    const tea = lines.find((l) => l.price_id === 'P1')!;

    expect(await updateKotLineQty(lines, { ...tea, qnty_billed: 5 }, header, t, setLines, setHeader)).toBe(2);
    expect([header.total_qnty, header.total_amount, t.curr_value]).toEqual([6, 13000, 13000]);
    expect(await stored('A')).toMatchObject({ status: 1, curr_value: 13000 });

    expect(await deleteKotLine(lines, tea, header, t, setLines, setHeader)).toBe(3);
    expect(await new QueryBuilder().from(TableNames.RESTRO_KOT_MASTER).get(saved.master.id)).toMatchObject({ total_qnty: 1, total_amount: 3000, item_count: 2 });
    expect(t.curr_value).toBe(3000);

    // A line that is not stored changes nothing and hands nothing back.
    const ghost = { ...lines[0], id: 'NO-SUCH-LINE' };
    expect(await updateKotLineQty(lines, { ...ghost, qnty_billed: 9 }, header, t, setLines, setHeader)).toBe(0);
    expect([header.total_amount, lines.length]).toEqual([3000, 1]);
    // Nor does deleting a line whose table cannot be refreshed: the line and its ticket stay.
    expect(await deleteKotLine(lines, lines[0], header, { ...t, id: 'NOWHERE' }, setLines, setHeader)).toBe(0);
    expect([header.total_amount, lines.length, (await listKotItems(saved.master.id)).length]).toEqual([3000, 1, 1]);
    expect(await new QueryBuilder().from(TableNames.RESTRO_KOT_MASTER).get(saved.master.id)).toMatchObject({ is_active: 'Y', total_amount: 3000 });

    expect(await deleteKotLine(lines, lines[0], header, t, setLines, setHeader)).toBe(-1);
    expect(await new QueryBuilder().from(TableNames.RESTRO_KOT_MASTER).get(saved.master.id)).toMatchObject({ is_active: 'N', kot_note: '' });
    expect(await stored('A')).toMatchObject({ status: 0, curr_value: 0 });
  });
});

describe('moving tickets', () => {
  it('moves one ticket, then all of a table, headers and lines together, with both totals right', async () => {
    const a = await table('A');
    const b = await table('B', { table_type: 'GARDEN' });
    const k1 = await save(a, [kotLine('P1', 2, 2000), kotLine('P2', 1, 3000)]);
    await save(a, [kotLine('P1', 1, 2000)]);
    await save(b, [kotLine('P2', 2, 3000)]);
    await refreshTableTotal(a);
    await refreshTableTotal(b);

    expect(await moveKotToTable(k1.master, a, b)).toBe(3);
    await expectTogether();
    expect([a.status, a.curr_value, b.status, b.curr_value]).toEqual([1, 2000, 1, 13000]);
    expect(await stored('A')).toMatchObject({ status: 1, curr_value: 2000 });
    expect(await stored('B')).toMatchObject({ status: 1, curr_value: 13000 });

    expect(await moveTableKots(b, a)).toBe(2 + 3 + 2);
    await expectTogether();
    expect((await all(TableNames.RESTRO_KOT_ITEMS)).every((l) => l.table_id === 'A' && l.table_name === 'T-A')).toBe(true);
    expect(await stored('A')).toMatchObject({ status: 1, curr_value: 15000 });
    expect(await stored('B')).toMatchObject({ status: 0, curr_value: 0 });
  });

  it('answers 0 and moves nothing when the target table does not exist', async () => {
    const a = await table('A');
    const k1 = await save(a, [kotLine('P1', 2, 2000)]);
    await refreshTableTotal(a);
    const missing = { ...blankTable(), id: 'NOWHERE', table_name: 'NOWHERE' };
    expect(await moveKotToTable(k1.master, a, missing)).toBe(0);
    expect(await moveTableKots(a, missing)).toBe(0);
    expect((await all(TableNames.RESTRO_KOT_ITEMS)).map((l) => l.table_id)).toEqual(['A']);
    expect(await new QueryBuilder().from(TableNames.RESTRO_KOT_MASTER).get(k1.master.id)).toMatchObject({ table_id: 'A' });
    expect(await stored('A')).toMatchObject({ status: 1, curr_value: 4000 });
  });
});

describe('invoicing', () => {
  it('marks every ticket and its lines billed and the table billed, keeping its amount', async () => {
    const a = await table('A');
    const k1 = await save(a, [kotLine('P1', 2, 2000)]);
    const k2 = await save(a, [kotLine('P2', 1, 3000)]);
    await refreshTableTotal(a);
    expect(await markKotsInvoiced([k1.master, k2.master], { id: 'V1', vch_no: '2026-27/4' }, a)).toBe(5);
    expect((await all(TableNames.RESTRO_KOT_MASTER)).map((h) => [h.kot_status, h.invoice_id, h.invoice_no])).toEqual([
      [10, 'V1', '2026-27/4'],
      [10, 'V1', '2026-27/4'],
    ]);
    expect((await all(TableNames.RESTRO_KOT_ITEMS)).map((l) => l.is_billed)).toEqual(['Y', 'Y']);
    expect(await stored('A')).toMatchObject({ status: 2, invoice_id: 'V1', curr_value: 7000 });

    // A ticket that vanished makes the whole marking fail and change nothing.
    const k3 = await save(a, [kotLine('P1', 1, 2000)]);
    // The save made the billed table occupied again; the failed marking leaves it so.
    const before = await stored('A');
    expect(before).toMatchObject({ status: 1, invoice_id: 'V1' });
    expect(await markKotsInvoiced([k3.master, { id: 'GONE' }], { id: 'V2', vch_no: '2026-27/5' }, a)).toBe(0);
    expect(await new QueryBuilder().from(TableNames.RESTRO_KOT_MASTER).get(k3.master.id)).toMatchObject({ kot_status: 0, invoice_id: '' });
    expect(await stored('A')).toEqual(before);
  });
});

describe('floor reads and counters', () => {
  it('lists live vacant and occupied tables, open, pending and billed tickets, and counts the dashboard', async () => {
    const a = await table('A');
    const b = await table('B');
    const c = await table('C');
    const off = await table('OFF', { is_active: 'N' });
    // A fixed clock, so that no midnight can pass between the saves and the counting.
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 5, 14, 12, 0));
    const old = await save(a, [kotLine('P1', 1, 2000)]);
    vi.setSystemTime(new Date(2026, 5, 15, 9, 30));
    const k1 = await save(a, [kotLine('P1', 2, 2000)]);
    const billed = await save(b, [kotLine('P2', 1, 3000)]);
    await deleteKot((await save(c, [kotLine('P1', 1, 2000)])).master.id, 'WRONG');
    // A de-activated table keeps its ticket, and the ticket counts as pending.
    await save(off, [kotLine('P2', 2, 3000)]);
    for (const t of [a, b, c, off]) await refreshTableTotal(t);
    await markKotsInvoiced([billed.master], { id: 'V1', vch_no: '2026-27/1' }, b);

    const ids = (rows: { id: string }[]) => rows.map((r) => r.id);
    expect(ids(await listVacantTables())).toEqual(['C']);
    expect(ids(await listOccupiedTables())).toEqual(['A']);
    expect(ids(await listTableOpenKots('A'))).toEqual([old.master.id, k1.master.id]);
    expect(await listTableOpenKots('C')).toEqual([]);
    expect(ids(await listInvoiceKots('V1'))).toEqual([billed.master.id]);
    // A line view row carries the line's own text and the price row's name.
    expect((await listTablePendingKotItems('A')).map((l) => [l.kot_master_id, l.item_descr, l.item_name, l.table_id, l.kot_status])).toEqual([
      [old.master.id, 'P1', 'TEA', 'A', 0],
      [k1.master.id, 'P1', 'TEA', 'A', 0],
    ]);
    expect((await listInvoiceKotItems('V1')).map((l) => [l.kot_master_id, l.item_name, l.invoice_no, l.kot_status])).toEqual([
      [billed.master.id, 'COFFEE', '2026-27/1', 10],
    ]);

    // Billed tables count as occupied; pending tickets of every table and day count;
    // today's tickets include the billed one, never a deleted one.
    expect(await dashboardStats(await listActiveTables())).toEqual({
      occupied_table: 2,
      empty_table: 1,
      pending_kot_count: 3,
      pending_kot_value: 2000 + 4000 + 6000,
      today_kot_all: 3,
    });
  });
});

describe('waiters', () => {
  it('lists live waiters by name, active or not, and renaming leaves the name on tickets', async () => {
    const asha: Partial<WaiterRecord> = { ...blankWaiter(), waiter_name: 'ASHA', contact_no: '98450 12345' };
    expect(await insertWaiter(asha)).toBe(1);
    expect(asha).toMatchObject({ cid: company, create_by: 'U1', update_on: 0 });
    expect(await insertWaiter({ ...blankWaiter(), waiter_name: 'ANIL', waiter_code: 'W2', status: 1 })).toBe(1);
    expect(await insertRow(TableNames.RESTRO_WAITERS, { ...blankWaiter(), id: 'GONE', waiter_name: 'AARON', cid: company, is_active: 'N' })).toBe(1);
    expect((await listWaiters())?.map((w) => [w.waiter_name, w.status])).toEqual([
      ['ANIL', 1],
      ['ASHA', 0],
    ]);
    expect(await getWaiter('NO-SUCH')).toBeNull();

    const k = await save(await table('A'), [kotLine('P1', 1, 2000)]);
    expect(await setKotWaiter(k.master.id, { id: asha.id!, waiter_name: 'ASHA' })).toBe(1);
    expect(await updateWaiter(asha.id!, { waiter_name: 'ASHA RANI', waiter_code: 'W1', contact_no: '', status: 1 })).toBe(1);
    expect(await getWaiter(asha.id!)).toMatchObject({ waiter_name: 'ASHA RANI', waiter_code: 'W1', contact_no: '', status: 1, create_by: 'U1', modify_by: 'U1' });
    expect(await getKot(k.master.id)).toMatchObject({ waiter_id: asha.id, waiter_name: 'ASHA', modify_by: 'U1' });
    expect(await updateWaiter('NO-SUCH', { waiter_name: 'X', waiter_code: '', contact_no: '', status: 0 })).toBe(0);
  });
});

describe('a refused step of a ticket writer', () => {
  const noop = () => undefined;
  // T-A holds a ticket of two lines, the second named SECOND; T-B holds one of its own.
  const writers: [string, (k: SavedKot, a: TableRecord, b: TableRecord) => Promise<number>, string[]][] = [
    ['deleteKot', (k) => deleteKot(k.master.id, 'WRONG'), ['A']],
    ['updateKotLineQty', (k, a) => updateKotLineQty(k.items, { ...k.items[1], qnty_billed: 5 }, k.master, a, noop, noop), ['A']],
    ['deleteKotLine', (k, a) => deleteKotLine(k.items, k.items[1], k.master, a, noop, noop), ['A']],
    ['moveKotToTable', (k, a, b) => moveKotToTable(k.master, a, b), ['A', 'B']],
    ['moveTableKots', (_k, a, b) => moveTableKots(a, b), ['A', 'B']],
    ['markKotsInvoiced', (k, a) => markKotsInvoiced([k.master], { id: 'V1', vch_no: '2026-27/1' }, a), ['A']],
  ];
  const cases = writers.flatMap(([name, run, tables]) => [
    [name, [TableNames.RESTRO_KOT_MASTER, 'UPDATE'] as Step, run] as const,
    [name, [TableNames.RESTRO_KOT_ITEMS, 'UPDATE', "OLD.item_name = 'SECOND'"] as Step, run] as const,
    ...tables.map((id) => [name, [TableNames.RESTRO_TABLES, 'UPDATE', `OLD.id = '${id}'`] as Step, run] as const),
  ]);

  it.each(cases)('%s with its step %j refused leaves every table as it was, and a retry writes', async (_name, step, run) => {
    const k = await save(await table('A'), [kotLine('P1', 1, 2000), { ...kotLine('P2', 2, 3000), item_name: 'SECOND' }]);
    await save(await table('B'), [kotLine('P1', 1, 2000)]);
    const before = await everyTable();
    const allow = await refuseStep(step);
    expect(await run(k, await stored('A'), await stored('B'))).toBe(0);
    expect(await everyTable()).toEqual(before);

    await allow();
    expect(await run(k, await stored('A'), await stored('B'))).not.toBe(0);
  });
});
