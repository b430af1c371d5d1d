// The report reads that name their columns and group in SQL answer what the
// reads they replaced answered: on one seeded company full of the awkward
// cases (tickets at the period's ends, hidden, deleted and missing tables,
// unassigned tickets under a user's id, a waiter renamed mid-period, a named
// waiter without an id, statuses nothing assigns, missing amounts, deleted
// and orphaned lines, variants, vouchers of other groups, items without a
// category), every read is compared row for row with the former one.
import { beforeAll, describe, expect, it } from 'vitest';
import { TableNames, unitOfWork } from '../db';
import type { Period } from '../frame/period';
import { blankKot, blankKotItem, blankTable } from '../kot/records';
import { freshCompany } from '../testing/companyFile';
import { useQuietBridge } from '../testing/quietBridge';
import { blankVoucherLine, blankVoucherMaster } from '../vouchers/records';
import { num, text } from '../db/values';
import { readAllRows, type ListWindowSource } from '../frame/grid/listWindow';
import { searchRows } from '../frame/grid/rowSearch';
import { ITEM_LINE_SEARCH, KOT_LIST_SEARCH, PENDING_SEARCH } from './kotReportRows';
import * as present from './kotReports';
import { deletedKotSource, invoicedKotSource, itemKotLineSource, kotHistorySource, pendingKotSource, tableKotSource, waiterKotSource } from './kotReports';
import { kotListTotals } from './testing/referenceFolds';
import * as former from './testing/referenceReads';
import * as presentVch from './voucherReports';

useQuietBridge();

const HOUR = 3_600_000;
const F = new Date(2025, 5, 10).getTime();
const T = F + 24 * HOUR - 1;
const PERIOD: Period = [F, T];
const WIDE: Period = [F - 48 * HOUR, T + 48 * HOUR];

/** A small repeatable sequence, so the fixture is the same on every run. */
function sequence(seed: number) {
  let x = seed;
  return (n: number) => {
    x = (x * 1103515245 + 12345) % 2147483648;
    // The high bits: the low ones of this generator repeat within a few draws.
    return Math.floor((x / 2147483648) * n);
  };
}

const TABLES = [
  { id: 'T1', table_name: 'ONE', table_type: 'HALL', is_active: 'Y' },
  { id: 'T2', table_name: 'TWO', table_type: 'HALL', is_active: 'Y' },
  { id: 'T3', table_name: 'TAKE-AWAY', table_type: 'TAKE-AWAY', is_active: 'H' },
  { id: 'T4', table_name: 'OLD', table_type: 'GARDEN', is_active: 'N' },
];
// The last table id names no dining table.
const TABLE_IDS = ['T1', 'T2', 'T3', 'T4', 'NOPE'];
const WAITERS: [id: string | null, name: string | null][] = [
  ['W1', 'RAVI'],
  ['W1', 'RAVI K'],
  ['W2', 'ANIL'],
  ['U1', ''],
  ['U2', ''],
  ['W3', null],
  ['', 'NO ID'],
  [null, 'MOHAN'],
];
const PRICES = [
  { id: 'P1', item_id: 'I1', item_name: 'TEA', variant_name: 'PRIMARY' },
  { id: 'P2', item_id: 'I2', item_name: 'COFFEE', variant_name: 'LARGE' },
  { id: 'P3', item_id: 'I2', item_name: 'COFFEE', variant_name: 'SMALL' },
  { id: 'P4', item_id: 'I3', item_name: 'BUN', variant_name: 'PRIMARY' },
];
// The last price id names no price row.
const PRICE_IDS = ['P1', 'P2', 'P3', 'P4', 'GONE'];
const ITEMS = [
  { id: 'I1', cat_id: 'C1', cat_name: 'HOT DRINKS' },
  { id: 'I2', cat_id: 'C1', cat_name: 'HOT DRINKS' },
  { id: 'I3', cat_id: '', cat_name: '' },
];
const TICKETS = 160;
const VOUCHERS = 90;

beforeAll(async () => {
  const cid = await freshCompany('RA');
  const pick = sequence(7);
  await unitOfWork((tx) => {
    for (const t of TABLES) tx.insertRow(TableNames.RESTRO_TABLES, { ...blankTable(), ...t, cid });
    for (const p of PRICES) tx.insertRow(TableNames.RESTRO_INVENTORY_PRICE_N_STK, { ...p, cid, item_code: p.id, group_id: 'G', cat_id: 'C', variant_group: 'G', unit: 'CUP' });
    for (const i of ITEMS) tx.insertRow(TableNames.RESTRO_INVENTORY_MASTER, { ...i, cid, item_code: i.id, item_name: i.id, group_id: 'G', is_active: 'Y' });
    for (let k = 0; k < TICKETS; ++k) {
      // Spread over the day before, the period and the day after, both ends included; distinct times.
      const long_date = k === 0 ? F : k === 1 ? T : k === 2 ? F - 1 : k === 3 ? T + 1 : F - 30 * HOUR + k * 17 * 60_000 + pick(60_000);
      const [waiter_id, waiter_name] = WAITERS[pick(WAITERS.length)];
      const table_id = TABLE_IDS[pick(TABLE_IDS.length)];
      const deleted = pick(12) === 0;
      const status = [0, 0, 1, 3, 10, 10, 10][pick(7)];
      const lines = 1 + pick(4);
      const id = `K${String(k).padStart(3, '0')}`;
      tx.insertRow(TableNames.RESTRO_KOT_MASTER, {
        ...blankKot(),
        id,
        cid,
        long_date,
        fyear: '2025-26',
        kot_type: 105,
        kot_type_name: 'DINE IN',
        kot_sl_no: k + 1,
        table_id,
        table_name: TABLES.find((t) => t.id === table_id)?.table_name ?? '',
        waiter_id,
        waiter_name,
        kot_status: status,
        invoice_id: status === 10 ? `S${k}` : '',
        invoice_no: status === 10 ? `2025-26/${k}` : '',
        item_count: lines,
        total_qnty: lines + pick(3),
        total_amount: pick(10) === 0 ? null : 1000 * (1 + pick(50)),
        kot_note: deleted ? `note ${k}` : '',
        is_active: deleted ? 'N' : 'Y',
        modify_on: deleted ? long_date + pick(30) * HOUR : 0,
      });
      for (let j = 0; j < lines; ++j) {
        const p = pick(PRICE_IDS.length);
        const qnty = 1 + pick(3);
        const price = 500 * (1 + pick(8));
        tx.insertRow(TableNames.RESTRO_KOT_ITEMS, {
          ...blankKotItem(),
          id: `${id}-${j}`,
          cid,
          kot_master_id: id,
          table_id,
          item_id: PRICES[p]?.item_id ?? 'I9',
          price_id: PRICE_IDS[p],
          item_name: `line ${j}`,
          qnty_billed: qnty,
          unit: pick(9) === 0 ? 'PLATE' : 'CUP',
          price,
          amount: qnty * price,
          is_active: pick(9) === 0 ? 'N' : 'Y',
        });
      }
    }
    for (let v = 0; v < VOUCHERS; ++v) {
      const id = `V${String(v).padStart(3, '0')}`;
      const long_date = v === 0 ? F : v === 1 ? T : F - 30 * HOUR + v * 31 * 60_000;
      tx.insertRow(TableNames.RESTRO_VCH_MASTER, {
        ...blankVoucherMaster(),
        id,
        cid,
        vch_group: [1, 1, 1, 3, 11][pick(5)],
        sl_no: v + 1,
        vch_no: `25/${v + 1}`,
        long_date,
        table_id: TABLE_IDS[pick(TABLE_IDS.length)],
        is_active: pick(10) === 0 ? 'N' : 'Y',
      });
      for (let j = 0, n = 1 + pick(3); j < n; ++j) {
        const p = pick(PRICE_IDS.length);
        tx.insertRow(TableNames.RESTRO_VCH_ITEMS, {
          ...blankVoucherLine(),
          id: `${id}-${j}`,
          cid,
          master_id: id,
          pricing_id: PRICE_IDS[p],
          item_id: PRICES[p]?.item_id ?? 'I9',
          item_name: PRICES[p]?.item_name ?? 'GONE',
          item_variant: PRICES[p]?.variant_name ?? 'PRIMARY',
          unit: 'CUP',
          qnty_billed: [1, 0.5, 0.25, 2][pick(4)],
          item_total_incl: 100 * (1 + pick(40)),
          is_active: pick(8) === 0 ? 'N' : 'Y',
        });
      }
    }
  });
});

type Row = Record<string, unknown>;

/** The former rows cut down to the columns the present read names, in the same order. */
function projected(rows: readonly Row[], like: readonly Row[]): Row[] {
  const columns = Object.keys(like[0] ?? {});
  return rows.map((row) => Object.fromEntries(columns.map((c) => [c, row[c]])));
}

/** Rows in a fixed order for reads whose own order leaves ties (or asks for none). */
const sorted = (rows: readonly Row[]) => [...rows].sort((a, b) => JSON.stringify(a).localeCompare(JSON.stringify(b)));

type Read = (period: Period) => Promise<readonly object[]>;
type Source = (period: Period, search: string) => ListWindowSource<object, object>;
type Former = (period: Period) => Promise<readonly Row[]>;

const SEARCHES = ['', '1', '12', 'one', 'TaKe', '2025-26/1', '%', 'zzz'];
const sum = (rows: readonly Row[], field: string) => rows.reduce((total, row) => total + num(row[field]), 0);

/** The footer the page once took from the searched rows in hand. */
const ticketFooter = (rows: readonly Row[]) => {
  const { kots, invoiced, amount } = kotListTotals(rows as never);
  return { kots, invoiced, amount };
};
const lineFooter = (rows: readonly Row[]) => ({ lines: rows.length, qnty: sum(rows, 'qnty_billed'), amount: sum(rows, 'amount') });

describe('the ticket lists, read a window at a time, keep every row in order, their footers and their searches', () => {
  it.each<[string, Source, Former, readonly string[], (rows: readonly Row[]) => Row, string?]>([
    ['the history', kotHistorySource, former.listKotsInPeriod, KOT_LIST_SEARCH, ticketFooter],
    ['a live table', (p, q) => tableKotSource('T1', p, q), (p) => former.listTableKots('T1', p), KOT_LIST_SEARCH, ticketFooter, 'table_name'],
    ['a hidden table', (p, q) => tableKotSource('T3', p, q), (p) => former.listTableKots('T3', p), KOT_LIST_SEARCH, ticketFooter, 'table_name'],
    ['a waiter', (p, q) => waiterKotSource('W1', p, q), (p) => former.listWaiterKots('W1', p), KOT_LIST_SEARCH, ticketFooter, 'waiter_name'],
    ['the unassigned', (p, q) => waiterKotSource('', p, q), (p) => former.listWaiterKots('', p), KOT_LIST_SEARCH, ticketFooter, 'waiter_name'],
    ['the pending', pendingKotSource, former.listPendingKots, PENDING_SEARCH, ticketFooter],
    ['the invoiced', invoicedKotSource, former.listInvoicedKots, KOT_LIST_SEARCH, ticketFooter],
    ['the deleted', deletedKotSource, former.listDeletedKots, PENDING_SEARCH, ticketFooter],
    ['the lines of an item', (p, q) => itemKotLineSource('I2', p, q), (p) => former.listItemKotLines('I2', p), ITEM_LINE_SEARCH, lineFooter],
    ['the lines of a price row', (p, q) => itemKotLineSource('P1', p, q), (p) => former.listItemKotLines('P1', p), ITEM_LINE_SEARCH, lineFooter],
  ])('%s', async (name, source, before, fields, footer, heading) => {
    const time = name === 'the deleted' ? 'modify_on' : 'long_date';
    for (const period of [PERIOD, WIDE]) {
      // The former order left rows of one time (a ticket's lines) as the plan met them; the windows order them by id.
      const reference = ((await before(period)) as Row[]).sort((a, b) => num(b[time]) - num(a[time]) || text(b.id).localeCompare(text(a.id)));
      expect(reference.length).toBeGreaterThan(0);
      for (const search of SEARCHES) {
        const list = source(period, search);
        // Windows of three rows, so that many window edges fall inside the list.
        const rows = (await readAllRows(list, undefined, undefined, 3)) as Row[];
        const shown = searchRows(reference, fields as (keyof Row)[], search);
        expect(rows, search).toEqual(projected(shown, rows));
        const { count, totals } = (await list.totals()) as { count: number; totals: Row };
        expect(count).toBe(shown.length);
        expect({ ...totals, heading: undefined }).toEqual({ ...footer(shown), heading: undefined });
        // The title names the newest ticket's name whatever the search.
        if (heading) expect(totals.heading ?? '').toBe(text(reference[0][heading]));
      }
    }
  });
});

describe('the summaries grouped in SQL give the rows the page folds gave', () => {
  it.each<[string, Read, Read]>([
    ['summariseKotsByTable', present.summariseKotsByTable, former.summariseKotsByTable],
    ['summariseKotsByWaiter', present.summariseKotsByWaiter, former.summariseKotsByWaiter],
  ])('%s, in first-met order', async (_name, now, before) => {
    for (const period of [PERIOD, WIDE]) {
      const rows = await now(period);
      expect(rows.length).toBeGreaterThan(2);
      expect(rows).toEqual(await before(period));
    }
  });

  it.each<[string, Read, Read]>([
    ['summariseKotItems by item', (p) => present.summariseKotItems(p, false), (p) => former.summariseKotItems(p, false)],
    ['summariseKotItems by price row', (p) => present.summariseKotItems(p, true), (p) => former.summariseKotItems(p, true)],
    ['summariseWaiterKotItems of a waiter', (p) => present.summariseWaiterKotItems('W1', p, true), (p) => former.summariseWaiterKotItems('W1', p, true)],
    ['summariseWaiterKotItems unassigned', (p) => present.summariseWaiterKotItems('', p, false), (p) => former.summariseWaiterKotItems('', p, false)],
    ['itemSummaryByGroup by item', (p) => presentVch.itemSummaryByGroup(1, p, false), (p) => former.itemSummaryByGroup(1, p, false)],
    ['itemSummaryByGroup by price row', (p) => presentVch.itemSummaryByGroup(1, p, true), (p) => former.itemSummaryByGroup(1, p, true)],
    ['categorySummaryByGroup', (p) => presentVch.categorySummaryByGroup(1, p), (p) => former.categorySummaryByGroup(1, p)],
  ])('%s', async (_name, now, before) => {
    for (const period of [PERIOD, WIDE]) {
      const rows = (await now(period)) as Row[];
      expect(rows.length).toBeGreaterThan(1);
      expect(sorted(rows)).toEqual(sorted((await before(period)) as Row[]));
    }
  });
});
