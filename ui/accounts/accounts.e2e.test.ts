// Keeping the books by hand in the real window: an expense ledger, a payment
// to it from CASH, a journal crediting it, both lists with their totals, and
// the ledger's statement opened from the ledger list.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { financialYear } from '../db/formats';
import { OrderWindow } from '../kot/testing/orderWindow';
import { stopDisplay } from '../testing/e2e';
import { formDriver } from '../testing/formDriver';

let books: OrderWindow;
const page = formDriver(() => books.app);

beforeAll(async () => {
  books = await OrderWindow.start(`BOOKS${Date.now()}`);
});

afterAll(async () => {
  await books?.app.close();
  await stopDisplay();
});

const pathname = () => books.app.executeScript<string>('return location.pathname');
const atPath = (path: string) => page.waitFor(async () => (await pathname()) === path, path);
const textOf = (css: string) => books.app.executeScript<string>('return document.querySelector(arguments[0])?.textContent ?? ""', [css]);

/** Opens a form the way the lists do, so that saving goes back to the list. */
async function openFrom(list: string, button: string, form: string): Promise<void> {
  await books.app.open(list);
  await books.app.waitFor(`[data-page]`);
  await page.clickButton(button);
  await books.app.waitFor(`[data-page="${form}"]`);
}

describe('the books kept by hand', () => {
  it('makes an expense ledger', async () => {
    await openFrom('/lezr/0/list', 'NEW LEDGER', 'LedgerMasterPage');
    await page.choose('Ledger Group', 'INDIRECT EXPENSES');
    await page.fill('Ledger Name', 'staff welfare');
    await page.clickButton('SAVE LEDGER');
    await atPath('/lezr/0/list');
    const rows = await books.rows("SELECT group_id, group_name FROM app_ledger_master WHERE ledger_name = 'STAFF WELFARE'");
    expect(rows).toEqual([{ group_id: 5, group_name: 'INDIRECT EXPENSES' }]);
  });

  it('pays it 1250.50 from CASH and lists the payment', async () => {
    await openFrom('/acvch/0/payment', 'ADD', 'PaymentFormPage');
    expect(await textOf('[data-testid="voucher-number"]')).toBe('No. —');
    await page.choose('Paid to', 'STAFF WELFARE');
    await page.choose('Paid By', 'CASH');
    await page.fill('Amount', '1250.50');
    await page.clickButton('SAVE PAYMENT');
    await atPath('/acvch/0/payment');
    await page.waitFor(async () => (await page.gridRows()).length === 1, 'the payment listed');
    const [row] = await page.gridRows();
    expect([row[2], row[3], row[4], row[6]]).toEqual([`${financialYear()}/1`, 'STAFF WELFARE', 'CASH', '1250.50']);
    expect(await textOf('.pw-amount-chip')).toContain('1250.50');
    // The chip's rupee icon is the only currency sign.
    expect(await textOf('.pw-amount-chip')).not.toContain('₹');
  });

  it('credits it 200.00 by a journal and lists the journal', async () => {
    await openFrom('/acvch/0/journal', 'ADD', 'JournalFormPage');
    expect(await page.selectedText('Payment Type')).toBe('EXPENSES');
    await page.choose('Debit to', 'EXPENSE');
    await page.choose('Credit By', 'STAFF WELFARE');
    await page.fill('Amount', '200');
    await page.clickButton('SAVE PAYMENT');
    await atPath('/acvch/0/journal');
    await page.waitFor(async () => (await page.gridRows()).length === 1, 'the journal listed');
    expect(await textOf('.pw-amount-chip')).toContain('200.00');
    const [sums] = await books.rows("SELECT sum(debit) AS dr, sum(credit) AS cr FROM app_ledger_account WHERE is_active = 'Y'");
    expect(sums).toEqual({ dr: 145050, cr: 145050 });
  });

  it('reads the statement from the ledger list', async () => {
    await books.app.open('/lezr/0/list');
    await page.waitFor(async () => (await page.gridRows()).some((r) => r[1] === 'STAFF WELFARE'), 'the ledger listed');
    const [row] = (await page.gridRows()).filter((r) => r[1] === 'STAFF WELFARE');
    expect(row[3]).toBe('1050.50 Dr');
    await books.app.executeScript(
      `const row = [...document.querySelectorAll('.pw-grid-body [role="row"]')].find((r) => r.textContent.includes('STAFF WELFARE'));
       row.querySelector('button[aria-label="Actions"]').click();`,
    );
    await page.clickButton('View Statement');
    await books.app.waitFor('[data-page="LedgerStatementPage"]');
    await page.waitFor(async () => (await page.gridRows()).length === 3, 'the opening row and two postings');
    const balances = (await page.gridRows()).map((r) => r[7]);
    expect(balances).toEqual(['0.00 Dr', '1250.50 Dr', '1050.50 Dr']);
    expect(await textOf('.pw-amount-chip')).toContain('CLOSING BALANCE (Dr)');
    expect(await textOf('.pw-amount-chip')).toContain('1050.50');
  });
});
