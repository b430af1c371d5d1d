// The reports in the real window, against the real services: the tickets
// saved without a waiter reached from the waiter summary, the tickets of an
// invoice as cards with a reprint rendered by the real engine, and a sale
// deleted from the sales history, which puts its table back to occupied.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { MENU, OrderWindow } from '../kot/testing/orderWindow';
import { stopDisplay, type App } from '../testing/e2e';
import { sleep, until } from '../testing/waitUntil';

/** A picture of the window for a look by eye, when $PLATEWISE_REPORTS_SHOT names a file prefix. */
async function shot(name: string): Promise<void> {
  if (!process.env.PLATEWISE_REPORTS_SHOT) return;
  await sleep(300);
  await app.screenshot(`${process.env.PLATEWISE_REPORTS_SHOT}-${name}.png`);
}

const COMPANY = `RPT${Date.now()}`;
let w: OrderWindow;
let app: App;

const card = (tableId: string) => `.pw-kot-card[data-table="${tableId}"]`;
const title = async () => (await w.texts('.pw-page-header h1, .pw-kotgrp-title'))[0];
const gridRows = () => w.texts('.pw-report .pw-grid-body .pw-grid-row');

/** Opens the row menu of the grid row holding `text`, and chooses `entry`; `first` runs in the page just before. */
async function rowMenu(text: string, entry: string, first = ''): Promise<void> {
  await until(async () => (await gridRows()).some((r) => r.includes(text)), true, 10000, `a row with ${text}`);
  await app.executeScript(
    `const row = [...document.querySelectorAll('.pw-report .pw-grid-body .pw-grid-row')].find((r) => r.textContent.includes(arguments[0]));
     row.querySelector('button[aria-label="Actions"]').click();`,
    [text],
  );
  await app.waitFor('[role="menu"]');
  await app.executeScript(`${first}; [...document.querySelectorAll('[role="menu"] button')].find((b) => b.textContent.trim() === arguments[0]).click();`, [entry, w.db]);
}

async function order(tableId: string, prices: string[]): Promise<void> {
  await app.open('/app/home/01');
  await app.waitFor(card(tableId));
  await w.press('KOT', card(tableId));
  await app.waitFor('.pw-order-tile');
  for (const p of prices) await app.click(`[data-price="${p}"]`);
  await w.press('SAVE KOT');
  await until(() => w.pathname(), '/app/home/01', 20000);
}

/** Converts the table's pending tickets into an invoice; answers the voucher's id. */
async function invoice(tableId: string): Promise<string> {
  await app.open(`/kot/${tableId}/pending`);
  await app.waitFor('[data-page="PendingKotsPage"]');
  await w.press('CONVERT TO INVOICE');
  await app.waitFor('[data-page="SalesVoucherPage"]', 20000);
  await until(async () => /^\/vch\/[^/]+\/105$/.test(await w.pathname()), true);
  return /^\/vch\/([^/]+)\//.exec(await w.pathname())![1];
}

beforeAll(async () => {
  w = await OrderWindow.start(COMPANY);
  app = w.app;
  await w.seed(MENU, [['T1', 'HALL']]);
  await order('T1', ['P2']);
  await order('T1', ['P3', 'P3']);
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

describe('reports in the window', () => {
  it('leads from the NOT ASSIGNED row of the waiter summary to its tickets', async () => {
    await app.open('/kot/0/waiters');
    await rowMenu('NOT ASSIGNED', 'View KOTs');
    await until(() => w.pathname(), '/kot/waiterkots');
    await until(title, 'KOT List | NOT ASSIGNED');
    await until(async () => (await gridRows()).length, 2);
    await shot('waiter-kots');
  });

  let invoiceId = '';

  it("shows an invoice's tickets highest first from VIEW KOTs, and a reprint opens the rendered preview", async () => {
    invoiceId = await invoice('T1');
    await w.press('VIEW KOTs');
    await until(() => w.pathname(), `/kot/${invoiceId}/kotgrps`);
    await until(() => w.texts('.pw-kotgrp-card-head span'), ['KOT # 2', 'KOT # 1']);
    expect(await w.texts('.pw-kotgrp-card:first-child .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(2)')).toEqual(['BUTTER NAAN']);
    await app.click('.pw-kotgrp-card:first-child button[aria-label="Print KOT"]');
    await app.waitFor('#print-preview img.pw-print-page', 30000);
    await until(
      () => app.executeScript<boolean>('const img = document.querySelector("#print-preview img.pw-print-page"); return !!img && img.complete && img.naturalWidth > 0;'),
      true,
      20000,
      'the rendered ticket',
    );
    await shot('kot-preview');
  });

  it('Delete waits for the voucher while its read is held back', async () => {
    await app.open('/vch/s/datewise');
    // A long statement sent just before, on the company's one connection, holds the dialog's read back.
    const slow = 'WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000000) SELECT count(*) AS c FROM n';
    await rowMenu('/', 'Delete', `window.__platewise.invoke('plugin:sql|select', { db: arguments[1], query: '${slow}', values: [] })`);
    await app.waitFor('[data-dialog="DeleteVoucherDialog"]');
    const disabled = () => app.executeScript<boolean>('return document.querySelector(\'button[name="delete-voucher"]\').disabled');
    expect(await disabled()).toBe(true);
    await until(disabled, false, 30000, 'the voucher to arrive');
    await shot('delete-dialog');
    await w.press('Cancel', '[data-dialog="DeleteVoucherDialog"]');
    await until(async () => (await app.findAll('[data-dialog="DeleteVoucherDialog"]')).length, 0);
  });

  it('Delete on the sales history removes the sale, and the floor shows its table occupied again', async () => {
    await app.open('/vch/s/datewise');
    await rowMenu('/', 'Delete');
    await app.waitFor('[data-dialog="DeleteVoucherDialog"]');
    await until(() => app.executeScript<boolean>('return document.querySelector(\'button[name="delete-voucher"]\').disabled'), false);
    await w.press('Delete Voucher', '[data-dialog="DeleteVoucherDialog"]');
    await until(async () => (await app.findAll('[data-dialog="DeleteVoucherDialog"]')).length, 0, 20000);
    await until(gridRows, []);
    expect(await w.texts('.pw-report-empty')).toEqual(['No vouchers found for the selected period.']);
    expect(await w.rows('SELECT is_active FROM restro_vch_master WHERE id = ?', [invoiceId])).toEqual([{ is_active: 'N' }]);

    await app.open('/app/home/01');
    await app.waitFor(card('T1'));
    await until(() => w.texts(`${card('T1')} .pw-kot-badge`), ['Live']);
    expect(await w.texts(`${card('T1')} .pw-kot-card-amount`)).toEqual(['₹260.00']);
  });
});
