// The ticket reports against the real SQL service: which tickets and lines
// each read takes for a period (both ends inclusive; deleted tickets by
// their deletion time), and that every summary row is what its drill-downs
// list.
import { beforeAll, describe, expect, it } from 'vitest';
import { TableNames, unitOfWork } from '../db';
import type { Period } from '../frame/period';
import { blankKot, blankKotItem, blankTable, type KotHeader } from '../kot/records';
import { useQuietBridge } from '../testing/quietBridge';
import { freshCompany } from '../testing/companyFile';
import { readAllRows, type ListWindowSource } from '../frame/grid/listWindow';
import {
  deletedKotSource,
  invoicedKotSource,
  itemKotLineSource,
  kotHistorySource,
  pendingKotSource,
  tableKotSource,
  waiterKotSource,
  summariseKotItems,
  summariseKotsByTable,
  summariseKotsByWaiter,
  summariseWaiterKotItems,
} from './kotReports';

useQuietBridge();

/** Every row of a ticket list, read a window at a time. */
async function all<Row>(source: ListWindowSource<Row, unknown>): Promise<Row[]> {
  return (await readAllRows(source, undefined, undefined, 2)) ?? [];
}
const listKotsInPeriod = (p: Period) => all(kotHistorySource(p));
const listTableKots = (id: string, p: Period) => all(tableKotSource(id, p));
const listWaiterKots = (id: string | undefined, p: Period) => all(waiterKotSource(id, p));
const listPendingKots = (p: Period) => all(pendingKotSource(p));
const listInvoicedKots = (p: Period) => all(invoicedKotSource(p));
const listDeletedKots = (p: Period) => all(deletedKotSource(p));
const listItemKotLines = (id: string, p: Period) => all(itemKotLineSource(id, p));

let CID = '';
const F = new Date(2025, 5, 10).getTime();
const T = F + 86_400_000 - 1;
const PERIOD: Period = [F, T];

type Ticket = Partial<KotHeader> & { id: string; lines?: [price: string, item: string, qnty: number, price: number, live?: boolean][] };

const RAVI = { waiter_id: 'W1', waiter_name: 'RAVI' };
const ANIL = { waiter_id: 'W2', waiter_name: 'ANIL' };
// Saved without a chosen waiter: the saving user's id and no name.
const NOBODY = { waiter_id: 'U1', waiter_name: '' };
const MOHAN = { waiter_id: 'W3', waiter_name: 'MOHAN' };

const TICKETS: Ticket[] = [
  { id: 'K_BEFORE', long_date: F - 1, table_id: 'T1', ...RAVI, lines: [['P1', 'I1', 1, 2000]] },
  { id: 'K_FROM', long_date: F, table_id: 'T1', ...RAVI, kot_status: 10, invoice_id: 'V1', invoice_no: 'S/1', lines: [['P1', 'I1', 2, 2000], ['P2', 'I2', 1, 5000, false]] },
  { id: 'K_MID', long_date: F + 5, table_id: 'T3', ...ANIL, lines: [['P2', 'I2', 1, 5000], ['P3', 'I2', 2, 3000]] },
  { id: 'K_TO', long_date: T, table_id: 'T2', ...NOBODY, lines: [['P1', 'I1', 1, 2000], ['GONE', 'I9', 1, 999]] },
  { id: 'K_AFTER', long_date: T + 1, table_id: 'T1', ...RAVI, lines: [['P1', 'I1', 5, 2000]] },
  { id: 'K_NO_TABLE', long_date: F + 10, table_id: 'NOPE', ...MOHAN, lines: [['P1', 'I1', 7, 2000]] },
  { id: 'D_LATER', long_date: F + 1, table_id: 'T1', ...RAVI, is_active: 'N', modify_on: T + 1, lines: [['P1', 'I1', 3, 2000, false]] },
  { id: 'D_FROM', long_date: F - 100, table_id: 'T1', ...RAVI, is_active: 'N', modify_on: F, kot_note: 'spilt' },
  { id: 'D_TO', long_date: F - 100, table_id: 'NOPE', ...RAVI, is_active: 'N', modify_on: T },
  { id: 'D_BEFORE', long_date: F - 100, table_id: 'T1', ...RAVI, is_active: 'N', modify_on: F - 1 },
];

beforeAll(async () => {
  CID = await freshCompany('R');
  await unitOfWork((tx) => {
    const tables = [
      { id: 'T1', table_name: 'ONE', table_type: 'HALL', is_active: 'Y' },
      { id: 'T2', table_name: 'TAKE-AWAY', table_type: 'TAKE-AWAY', is_active: 'H' },
      { id: 'T3', table_name: 'OLD', table_type: 'GARDEN', is_active: 'N' },
    ];
    for (const t of tables) tx.insertRow(TableNames.RESTRO_TABLES, { ...blankTable(), ...t, cid: CID });
    const prices = [
      { id: 'P1', item_id: 'I1', item_name: 'TEA', variant_group: '1', variant_name: 'PRIMARY' },
      { id: 'P2', item_id: 'I2', item_name: 'COFFEE', variant_group: 'G', variant_name: 'LARGE' },
      { id: 'P3', item_id: 'I2', item_name: 'COFFEE', variant_group: 'G', variant_name: 'SMALL' },
    ];
    for (const p of prices) tx.insertRow(TableNames.RESTRO_INVENTORY_PRICE_N_STK, { ...p, cid: CID, item_code: p.id, group_id: 'G', cat_id: 'C' });
    for (const { lines = [], ...ticket } of TICKETS) {
      const live = lines.filter(([, , , , on = true]) => on && !ticket.is_active);
      const header: KotHeader = {
        ...blankKot(),
        cid: CID,
        kot_type: 105,
        kot_type_name: 'DINE IN',
        kot_sl_no: TICKETS.findIndex((t) => t.id === ticket.id) + 1,
        table_name: tables.find((t) => t.id === ticket.table_id)?.table_name ?? '',
        item_count: lines.length,
        total_qnty: live.reduce((s, [, , q]) => s + q, 0),
        // As the report view sees it: a line without a price row counts nowhere.
        total_amount: live.filter(([p]) => p !== 'GONE').reduce((s, [, , q, price]) => s + q * price, 0),
        ...ticket,
      };
      tx.insertRow(TableNames.RESTRO_KOT_MASTER, header);
      lines.forEach(([price, item, qnty, each, on = true], i) =>
        tx.insertRow(TableNames.RESTRO_KOT_ITEMS, {
          ...blankKotItem(),
          id: `${ticket.id}-${i}`,
          cid: CID,
          kot_master_id: ticket.id,
          table_id: header.table_id,
          item_id: item,
          price_id: price,
          item_name: `line ${price}`,
          qnty_billed: qnty,
          unit: 'CUP',
          price: each,
          amount: qnty * each,
          is_active: on ? 'Y' : 'N',
        }),
      );
    }
  });
});

const ids = (rows: readonly { id: string }[]) => rows.map((r) => r.id);

describe('ticket reads over a period', () => {
  it.each<[string, () => Promise<{ id: string }[]>, string[]]>([
    ['listKotsInPeriod', () => listKotsInPeriod(PERIOD), ['K_TO', 'K_MID', 'K_FROM']],
    ['listTableKots of a live table', () => listTableKots('T1', PERIOD), ['K_FROM']],
    ['listTableKots of the hidden counter', () => listTableKots('T2', PERIOD), ['K_TO']],
    ['listTableKots of a de-activated table', () => listTableKots('T3', PERIOD), ['K_MID']],
    ['listTableKots of no table', () => listTableKots('NOPE', PERIOD), []],
    ['listWaiterKots of a waiter', () => listWaiterKots('W1', PERIOD), ['K_FROM']],
    ['listWaiterKots unassigned', () => listWaiterKots('', PERIOD), ['K_TO']],
    ['listWaiterKots of tickets on no table', () => listWaiterKots('W3', PERIOD), []],
    ['listWaiterKots without an id', () => listWaiterKots(undefined, PERIOD), ['K_TO']],
    ['listPendingKots', () => listPendingKots(PERIOD), ['K_TO', 'K_MID']],
    ['listInvoicedKots', () => listInvoicedKots(PERIOD), ['K_FROM']],
    ['listDeletedKots by deletion time', () => listDeletedKots(PERIOD), ['D_TO', 'D_FROM']],
    // The line view joins no dining table, so a ticket on no table still has its lines there.
    ['listItemKotLines of an item', () => listItemKotLines('I1', PERIOD), ['K_TO-0', 'K_NO_TABLE-0', 'K_FROM-0']],
    ['listItemKotLines of a price row', () => listItemKotLines('P2', PERIOD), ['K_MID-0']],
    ['listItemKotLines of a line without a price row', () => listItemKotLines('GONE', PERIOD), []],
  ])('%s', async (_name, read, expected) => {
    expect(ids(await read())).toEqual(expected);
  });

  it('answers nothing, and no error, for a period without tickets', async () => {
    expect(await listKotsInPeriod([T + 10, T + 20])).toEqual([]);
    expect(await summariseKotsByWaiter([T + 10, T + 20])).toEqual([]);
  });

  it('sums items by the price row name, or by price row with variants', async () => {
    expect(await summariseKotItems(PERIOD, false)).toEqual([
      { id: 'I2', item_name: 'COFFEE', unit: 'CUP', qnty_billed: 3, amount: 11000 },
      { id: 'I1', item_name: 'TEA', unit: 'CUP', qnty_billed: 10, amount: 20000 },
    ]);
    const byPrice = (await summariseKotItems(PERIOD, true)).sort((a, b) => a.id.localeCompare(b.id));
    expect(byPrice).toEqual([
      { id: 'P1', item_name: 'TEA', variant_name: 'PRIMARY', unit: 'CUP', qnty_billed: 10, amount: 20000 },
      { id: 'P2', item_name: 'COFFEE', variant_name: 'LARGE', unit: 'CUP', qnty_billed: 1, amount: 5000 },
      { id: 'P3', item_name: 'COFFEE', variant_name: 'SMALL', unit: 'CUP', qnty_billed: 2, amount: 6000 },
    ]);
    expect(await summariseWaiterKotItems('', PERIOD, false)).toEqual([{ id: 'I1', item_name: 'TEA', unit: 'CUP', qnty_billed: 1, amount: 2000 }]);
    expect(await summariseWaiterKotItems('W3', PERIOD, false)).toEqual([{ id: 'I1', item_name: 'TEA', unit: 'CUP', qnty_billed: 7, amount: 14000 }]);
  });
});

describe('summaries and their drill-downs', () => {
  const amount = (rows: readonly { total_amount?: number; amount?: number }[]) => rows.reduce((s, r) => s + Number(r.total_amount ?? r.amount ?? 0), 0);

  it('every waiter row, the unassigned one included, lists the same tickets, counts and amount as its drill-downs', async () => {
    const summary = await summariseKotsByWaiter(PERIOD);
    expect(summary.map((s) => [s.waiter_id, s.waiter_name, s.totalKots])).toEqual([
      ['W1', 'RAVI', 1],
      ['W2', 'ANIL', 1],
      ['', '', 1],
    ]);
    for (const row of summary) {
      const kots = await listWaiterKots(row.waiter_id, PERIOD);
      const items = await summariseWaiterKotItems(row.waiter_id, PERIOD, true);
      expect(kots.length, row.waiter_name).toBe(row.totalKots);
      expect(kots.filter((k) => k.invoice_no !== '').length).toBe(row.invoicedKots);
      expect(amount(kots)).toBe(row.total_amount);
      expect(amount(items)).toBe(row.total_amount);
    }
  });

  it('every table row lists the same tickets, counts and amount as the table list', async () => {
    const summary = await summariseKotsByTable(PERIOD);
    expect(summary.map((s) => [s.table_id, s.table_name, s.table_type]).sort()).toEqual([
      ['T1', 'ONE', 'HALL'],
      ['T2', 'TAKE-AWAY', 'TAKE-AWAY'],
      ['T3', 'OLD', 'GARDEN'],
    ]);
    for (const row of summary) {
      const kots = await listTableKots(row.table_id, PERIOD);
      expect([kots.length, kots.filter((k) => k.invoice_no === '').length, amount(kots)]).toEqual([row.totalKots, row.pendingKots, row.total_amount]);
    }
  });
});
