// The sales road in the real window, against the real services: a table's
// two tickets converted to one invoice, a line added, a discount, the bill
// settled part cash part bank with a new customer and printed into the CUPS
// PDF queue; the table billed and its INVOICE opening the voucher; a
// take-away reaching its invoice; a refusal mid-settlement and
// mid-conversion leaving the database as it was; SAVE AND EXIT leaving an
// invoice that was the window's first page; and a deleted invoice shown
// read-only saying why, and a route id that names no voucher saying so.
//
// The printed PDF is checked when the test run's PDF queue is up
// (PLATEWISE_CUPS_PDF_OUT and LPDEST, set by scripts/test.sh).
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { MENU, OrderWindow, sleep, type Row } from '../kot/testing/orderWindow';
import { cupsPdfFolder, printedPdfNames, printedPdfText } from '../testing/cupsPdf';
import { stopDisplay, type App } from '../testing/e2e';
import { until } from '../testing/waitUntil';

const COMPANY = `SAL${Date.now()}`;
let w: OrderWindow;
let app: App;

const rows = (query: string, values: unknown[] = []) => w.rows(query, values);
const card = (tableId: string) => `.pw-kot-card[data-table="${tableId}"]`;
const lineNames = () => w.texts('.pw-vch-lines .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(2)');
const lineQtys = () => w.texts('.pw-vch-lines .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(3)');
const field = async (name: string) => (await w.texts(`[data-page="SalesVoucherPage"] [data-field="${name}"]`))[0];
const voucherId = async () => /^\/vch\/([^/]+)\/\d+$/.exec(await w.pathname())?.[1] ?? '';

/** Every table the road writes, to compare before and after a refused step. */
async function tables(): Promise<Record<string, Row[]>> {
  const all: Record<string, Row[]> = {};
  for (const t of ['restro_vch_master', 'restro_vch_items', 'app_ledger_account', 'app_ac_voucher', 'app_ledger_master', 'restro_kot_master', 'restro_tables'])
    all[t] = await rows(`SELECT * FROM ${t} ORDER BY rowid`);
  return all;
}

async function expectBalancedBooks(): Promise<void> {
  const [sums] = await rows('SELECT coalesce(sum(debit), 0) AS dr, coalesce(sum(credit), 0) AS cr FROM app_ledger_account');
  expect(Number(sums.dr)).toBeCloseTo(Number(sums.cr), 6);
}

/** A picture of the window for a look by eye, when $PLATEWISE_SALES_SHOT names a file prefix. */
async function shot(name: string): Promise<void> {
  if (!process.env.PLATEWISE_SALES_SHOT) return;
  await sleep(300);
  await app.screenshot(`${process.env.PLATEWISE_SALES_SHOT}-${name}.png`);
}

async function openDashboard(): Promise<void> {
  await app.open('/app/home/01');
  await app.waitFor(card('T1'));
}

/** One ticket on the table through order entry: each price id clicked once per entry. */
async function order(tableId: string, prices: string[]): Promise<void> {
  await openDashboard();
  await w.press('KOT', card(tableId));
  await app.waitFor('.pw-order-tile');
  for (const p of prices) await app.click(`[data-price="${p}"]`);
  await w.press('SAVE KOT');
  await until(() => w.pathname(), '/app/home/01', 20000);
}

async function convert(tableId: string): Promise<void> {
  await openDashboard();
  await w.press('VIEW', card(tableId));
  await app.waitFor('[data-page="PendingKotsPage"]');
  await w.press('CONVERT TO INVOICE');
}

beforeAll(async () => {
  w = await OrderWindow.start(COMPANY);
  app = w.app;
  await w.seed(MENU, [
    ['T1', 'HALL'],
    ['T2', 'HALL'],
  ]);
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

describe('the sales road', () => {
  let invoiceId = '';

  it('turns a table of two tickets into one invoice with merged lines; back skips the conversion', async () => {
    await order('T1', ['P2']);
    await order('T1', ['P2', 'P3', 'P3']);
    await convert('T1');
    await app.waitFor('[data-page="SalesVoucherPage"]', 20000);
    await until(lineNames, ['DAL MAKHANI', 'BUTTER NAAN']);
    expect(await lineQtys()).toEqual(['2', '2']);
    expect(await field('grand_total')).toBe('440.00');
    invoiceId = await voucherId();
    expect(await w.pathname()).toBe(`/vch/${invoiceId}/105`);

    await app.executeScript('history.back()');
    await until(() => w.pathname(), '/kot/T1/pending');
    const [header] = await rows('SELECT vch_no FROM restro_vch_master WHERE id = ?', [invoiceId]);
    expect(await rows("SELECT DISTINCT invoice_id, invoice_no, kot_status FROM restro_kot_master WHERE table_id = 'T1'")).toEqual([
      { invoice_id: invoiceId, invoice_no: header.vch_no, kot_status: 10 },
    ]);
    expect(await rows('SELECT count(*) AS n FROM restro_vch_master')).toEqual([{ n: 1 }]);
  });

  it('opens from the billed table; a line and a 10 % discount; settled part cash part bank with a new phone, and printed', async () => {
    await openDashboard();
    await until(() => w.texts(`${card('T1')} .pw-kot-badge`), ['Billed']);
    await w.press('INVOICE', card('T1'));
    await app.waitFor('[data-page="SalesVoucherPage"]');
    await until(voucherId, invoiceId);
    await until(lineNames, ['DAL MAKHANI', 'BUTTER NAAN']);

    await w.fill('input[name="item-search"]', 'jeera');
    await app.waitFor('.pw-vch-pick');
    await app.click('.pw-vch-pick');
    await app.waitFor('input[name="qnty"]');
    await w.press('SAVE', '[data-part="SalesLineEditor"]');
    await until(lineNames, ['DAL MAKHANI', 'BUTTER NAAN', 'JEERA RICE']);
    await until(() => field('grand_total'), '590.00');

    await w.press('DISCOUNT');
    await app.waitFor('[data-dialog="DiscountAdjustmentDialog"]');
    await w.fill('input[name="disc_p"]', '10');
    await until(async () => (await app.executeScript<string>('return document.querySelector("input[name=disc_a]").value')), '59.00');
    await w.press('SAVE', '[data-dialog="DiscountAdjustmentDialog"]');
    await until(async () => (await app.findAll('[data-dialog="DiscountAdjustmentDialog"]')).length, 0);
    await until(() => field('grand_total'), '531.00');

    const pdfsBefore = new Set(printedPdfNames());
    await w.press('SETTLE BILL');
    await app.waitFor('[data-dialog="SettleBillDialog"]');
    await w.fill('input[name="cash"]', '100');
    await w.fill('input[name="bank"]', '500');
    await until(async () => app.executeScript<string>('return document.querySelector("input[name=bank]").value'), '431.00');
    await w.fill('input[name="phone"]', '9123456780');
    await w.fill('input[name="customer"]', 'priya');
    await shot('settle');
    await w.press('SAVE AND PRINT', '[data-dialog="SettleBillDialog"]');
    await until(async () => (await app.findAll('[data-dialog="SettleBillDialog"]')).length, 0, 20000);
    await until(() => field('due'), '0.00');
    expect([await field('rcpt_cash'), await field('rcpt_bank')]).toEqual(['100.00', '431.00']);
    await shot('sales-page');

    const [header] = await rows('SELECT vch_no, grand_total, rcpt_cash, rcpt_bank, ledger_id FROM restro_vch_master WHERE id = ?', [invoiceId]);
    expect(header).toMatchObject({ grand_total: 53100, rcpt_cash: 10000, rcpt_bank: 43100 });
    const customers = await rows("SELECT id, ledger_name FROM app_ledger_master WHERE ledger_phone_no = '9123456780'");
    expect(customers).toEqual([{ id: header.ledger_id, ledger_name: 'PRIYA' }]);
    await expectBalancedBooks();
    if (cupsPdfFolder) {
      const printed = await printedPdfText(pdfsBefore, /TAX INVOICE/);
      expect(printed).toContain(String(header.vch_no));
      expect(printed).toMatch(/531\.00/);
    }

    await app.open('/lezr/0/customers');
    await until(async () => (await w.texts('.pw-grid-body .pw-grid-row')).some((r) => r.includes('PRIYA')), true);
  });

  it('takes a take-away save on to its invoice', async () => {
    await openDashboard();
    await w.press('TAKE AWAY');
    await app.waitFor('[data-price="P4"]');
    await app.click('[data-price="P4"]');
    await w.press('SAVE KOT');
    await app.waitFor('[data-page="SalesVoucherPage"]', 20000);
    expect(await w.pathname()).toMatch(/\/102$/);
    await until(lineNames, ['JEERA RICE']);
    expect((await w.texts('[data-page="SalesVoucherPage"]'))[0]).toContain('TAKE-AWAY #');
    const [header] = await rows('SELECT vch_type, vch_type_name, table_name FROM restro_vch_master WHERE id = ?', [await voucherId()]);
    expect(header).toEqual({ vch_type: 102, vch_type_name: 'TAKE-AWAY', table_name: 'TAKE-AWAY' });
  });

  it('a refusal mid-settlement shows in the dialog and writes nothing', async () => {
    await app.open(`/vch/${invoiceId}/105`);
    await until(lineNames, ['DAL MAKHANI', 'BUTTER NAAN', 'JEERA RICE']);
    const before = await tables();
    await w.sql("CREATE TRIGGER refuse_receipts BEFORE UPDATE ON app_ac_voucher BEGIN SELECT RAISE(ABORT, 'receipts refused'); END");
    await w.press('SETTLE BILL');
    await app.waitFor('[data-dialog="SettleBillDialog"]');
    await w.fill('input[name="bank"]', '0');
    await w.fill('input[name="cash"]', '600');
    await w.press('SAVE', '[data-dialog="SettleBillDialog"]');
    await until(async () => (await w.texts('[data-dialog="SettleBillDialog"] .pw-alert')).join(' ').includes('receipts refused'), true);
    expect(await tables()).toEqual(before);
    await w.sql('DROP TRIGGER refuse_receipts');
    await w.press('SAVE AND EXIT', '[data-dialog="SettleBillDialog"]');
    await until(async () => (await app.findAll('[data-dialog="SettleBillDialog"]')).length, 0, 20000);
    // The invoice was the window's first page: leaving it goes on to the floor.
    await until(() => w.pathname(), '/app/home/01');
    expect(await rows('SELECT rcpt_cash, cash_from_customer FROM restro_vch_master WHERE id = ?', [invoiceId])).toEqual([{ rcpt_cash: 53100, cash_from_customer: 60000 }]);
    await expectBalancedBooks();
  });

  it('a refusal mid-conversion says so, offers the way back and writes nothing', async () => {
    await order('T2', ['P4']);
    const before = await tables();
    await w.sql("CREATE TRIGGER refuse_marking BEFORE UPDATE ON restro_kot_master BEGIN SELECT RAISE(ABORT, 'tickets refused'); END");
    await convert('T2');
    await until(async () => (await w.texts('[data-page="KotInvoicePage"] .pw-alert')).join(' ').includes('tickets refused'), true, 20000);
    await shot('conversion-failed');
    expect(await tables()).toEqual(before);
    await w.sql('DROP TRIGGER refuse_marking');
    await w.press('BACK', '[data-page="KotInvoicePage"]');
    await until(() => w.pathname(), '/kot/T2/pending');
    await sleep(100);
  });

  it('shows a deleted invoice read-only, saying why, and says so of a route id that names no voucher', async () => {
    await w.sql("UPDATE restro_vch_master SET is_active = 'N' WHERE id = ?", [invoiceId]);
    const before = await tables();
    await app.open(`/vch/${invoiceId}/105`);
    await app.waitFor('[data-page="SalesVoucherPage"][data-state="deleted"]', 20000);
    await until(lineNames, ['DAL MAKHANI', 'BUTTER NAAN', 'JEERA RICE']);
    expect(await w.texts('[data-page="SalesVoucherPage"] .pw-alert')).toEqual(['This voucher has been deleted and cannot be changed.']);
    const disabled = (selector: string) =>
      app.executeScript<boolean[]>(`return [...document.querySelectorAll(${JSON.stringify(selector)})].map((e) => e.disabled)`);
    expect(await disabled('[data-page="SalesVoucherPage"] :is(button[name="discount"], button[name="settle"], input[name="item-search"])')).toEqual([true, true, true]);
    expect(await disabled('[data-part="CustomerPanel"] button')).toEqual([true, true]);
    await shot('deleted');
    expect(await tables()).toEqual(before);

    await app.open('/vch/NO-SUCH-VOUCHER/105');
    await app.waitFor('[data-page="SalesVoucherPage"][data-state="failed"]', 20000);
    expect(await w.texts('[data-page="SalesVoucherPage"] .pw-alert')).toEqual(['This voucher could not be found.']);
    expect(await w.texts('[data-page="SalesVoucherPage"] .pw-page-header')).toEqual([expect.stringContaining('SALES')]);
    expect((await w.texts('[data-page="SalesVoucherPage"] .pw-page-header'))[0]).not.toContain(' #');
    expect(await disabled('[data-page="SalesVoucherPage"] :is(button[name="discount"], button[name="settle"], button[name="print"])')).toEqual([true, true, true]);
  });
});
