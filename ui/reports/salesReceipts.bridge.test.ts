// Receipt on Sales against the real settlement: for each way a 450.00 bill
// is paid, the report's RECEIVED and DUE (row and footer) are what the sales
// page shows for the same bill, and change handed back is never received.
import { beforeAll, describe, expect, it } from 'vitest';
import { readAllRows } from '../frame/grid/listWindow';
import type { Period } from '../frame/period';
import { useQuietBridge } from '../testing/quietBridge';
import { blankVoucherLine, type VoucherMaster } from '../vouchers/records';
import { settleBill } from '../vouchers/settleBill';
import { dueOf, receivedOf } from '../vouchers/settledAmounts';
import { changeBank, changeCash, newCustomerLedger, openSettlement, settledHeader } from '../vouchers/settlement';
import { freshCompany, priceRow, sql, type Row } from '../vouchers/testing/books';
import { createVoucherContext } from '../vouchers/voucherContext';
import { VoucherLine } from '../vouchers/voucherLine';
import type { ReceiptReportRow } from './voucherReportRows';
import { salesReceiptSource } from './voucherReports';

useQuietBridge();

const EVER: Period = [0, Number.MAX_SAFE_INTEGER];
type Step = ['cash' | 'bank', string];

const CASES: { name: string; steps: Step[] | null; received: number; due: number }[] = [
  { name: 'exactly, in cash', steps: [['cash', '450']], received: 45000, due: 0 },
  { name: 'part cash, part bank', steps: [['cash', '200'], ['bank', '250']], received: 45000, due: 0 },
  { name: 'in part, cash and bank', steps: [['cash', '100'], ['bank', '150']], received: 25000, due: 20000 },
  { name: 'overpaid in cash, 50.00 handed back', steps: [['cash', '500']], received: 45000, due: 0 },
  { name: 'never settled', steps: null, received: 0, due: 45000 },
];

let price: Row;
const bills = new Map<string, VoucherMaster>();

/** A stored dine-in invoice of 450.00, settled as the dialog would with `steps`; answers the sales page's header. */
async function bill(steps: Step[] | null): Promise<VoucherMaster> {
  const context = createVoucherContext('n');
  await context.init(105);
  const { master } = context.getState();
  const line = new VoucherLine(blankVoucherLine(), master).setItem(price).setQuantity(1).setPriceIncl(45000).calculate().getItem();
  expect(await context.addItem(master, line)).toBeGreaterThan(0);
  if (steps) {
    let s = openSettlement(context.getState().master);
    for (const [field, typed] of steps) s = field === 'cash' ? changeCash(s, typed) : changeBank(s, typed);
    const checked = settledHeader(s);
    if ('error' in checked) throw new Error(checked.error);
    expect(await settleBill(context, checked.header, newCustomerLedger(s))).toBe('');
  }
  return context.getState().master;
}

beforeAll(async () => {
  await freshCompany('RCPT');
  price = await priceRow({ id: 'P1', item_name: 'THALI', price_incl_tax: 45000 });
  for (const c of CASES) bills.set(c.name, await bill(c.steps));
});

describe('Receipt on Sales against the sales page', () => {
  it.each(CASES)('a bill paid $name', async ({ name, received, due }) => {
    const page = bills.get(name)!;
    const [stored] = (await sql('SELECT * FROM restro_vch_master WHERE id = ?', [page.id])) as unknown as VoucherMaster[];
    const row = ((await readAllRows(salesReceiptSource(EVER))) ?? []).find((r: ReceiptReportRow) => r.id === page.id)!;
    expect([row.received, row.due]).toEqual([received, due]);
    // The sales page shows the same two figures for its header and for the stored one.
    expect([receivedOf(page), dueOf(page)]).toEqual([received, due]);
    expect([receivedOf(stored), dueOf(stored)]).toEqual([received, due]);
  });

  it('sums RECEIVED and DUE in the footer as the rows show them: no change counted, no negative due', async () => {
    const source = salesReceiptSource(EVER);
    const rows = (await readAllRows(source))!;
    expect(await source.totals()).toEqual({
      count: CASES.length,
      totals: {
        bills: CASES.length,
        received: CASES.reduce((s, c) => s + c.received, 0),
        due: CASES.reduce((s, c) => s + c.due, 0),
        billed: CASES.length * 45000,
      },
    });
    expect(rows.reduce((s, r) => s + r.received, 0)).toBe(CASES.reduce((s, c) => s + c.received, 0));
  });
});
