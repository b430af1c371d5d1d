// Speed of the menu's bulk work. Through the headless bridge: a 5,000-row
// workbook checked and then written (apart), the closing-stock query over
// 10,000 price rows and a full reconciliation of them. In the real window: a
// 5,000-row workbook from Import pressed to the summary, and the closing
// stock of 10,000 price rows from VIEW ALL pressed to the rows drawn.
// Prints medians; checks results only.
//
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge PLATEWISE_DESK=<build>/host/shell/platewise-desk \
//     npx vitest run --config bench/vitest.bench.config.ts bench/inventory.bench.ts

import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, expect, it, vi } from 'vitest';
import { workbookBytes } from '../frame/export/exportWorkbook';
import { itemsOf, listStockRows } from '../inventory/closingStock';
import { validateImportFile, type ImportFile } from '../inventory/importFile';
import { importItems } from '../inventory/itemImport';
import { reconcileItems } from '../inventory/stockReconcile';
import { memoryStorage } from '../db/testSupport';
import { ensureCompanySchema } from '../db/upgrade';
import { invoke, setTransport } from '../platform/invoke';
import { saveLocal, StorageKeys } from '../session/storage';
import { BridgeTransport } from '../testing/bridgeTransport';
import { startApp, stopDisplay } from '../testing/e2e';

const RUNS = Number(process.env.PW_BENCH_RUNS ?? 5);
const IMPORT_ROWS = 5000;
const PRICE_ROWS = 10000;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (v: number) => `${v.toFixed(0)} ms`;

/** A workbook of `rows` items over 10 groups, 50 categories and 3 variants. */
function importRecords(rows: number): Record<string, unknown>[] {
  return Array.from({ length: rows }, (_, i) => ({
    item_code: `C${i + 1}`,
    item_name: `DISH ${i + 1}`,
    group_name: `GROUP ${i % 10}`,
    cat_name: `CATEGORY ${i % 50}`,
    unit: i % 3 === 0 ? 'KG' : 'PCS',
    variant_name: ['PRIMARY', 'HALF', 'FULL', 'LARGE'][i % 4],
    mrp: '120.00',
    gst_p: '5',
    price_excl_tax: `${100 + (i % 50)}.50`,
  }));
}

const fileOf = (name: string, bytes: Uint8Array): ImportFile => ({ name, size: bytes.length, arrayBuffer: async () => bytes.slice().buffer });

/** 10,000 price rows of 5,000 raw materials, and 20,000 voucher lines moving them. */
const SEED_ROWS = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${PRICE_ROWS})
  INSERT INTO restro_inventory_price_n_stk (id, cid, item_id, item_code, item_name, variant_name, group_id, cat_id, cat_name, item_type, unit, unit_decimal, cost_excl_tax,
    opening_stock, opening_value, inward_stock, inward_value, outward_stock, outward_value, closing_stock, closing_value, is_active)
  SELECT 'P' || i, ?, 'I' || ((i + 1) / 2), 'R' || i, 'RAW ' || ((i + 1) / 2), CASE i % 2 WHEN 0 THEN 'BULK' ELSE 'PRIMARY' END, 'G1', 'C1', 'STORES', 3, 'KG', 3, 5000,
    0, 0, 0, 0, 0, 0, (i % 7) - 2, i, 'Y' FROM n`;
const SEED_VOUCHERS = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
  INSERT INTO restro_vch_master (id, cid, io_type, is_active) SELECT 'V' || i, ?, CASE i % 3 WHEN 0 THEN 'O' ELSE 'I' END, 'Y' FROM n`;
const SEED_LINES = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
  INSERT INTO restro_vch_items (id, cid, master_id, io_type, item_id, pricing_id, qnty_shipped, item_total_excl, is_active)
  SELECT 'L' || i, ?, 'V' || (1 + i % 2000), CASE (1 + i % 2000) % 3 WHEN 0 THEN 'O' ELSE 'I' END, 'I' || ((1 + i % ${PRICE_ROWS} + 1) / 2), 'P' || (1 + i % ${PRICE_ROWS}), 250 + i % 1000, 1000 + i, 'Y' FROM n`;

let serial = 0;
async function freshCompany(): Promise<string> {
  const company = `BENCHINV${Date.now()}${++serial}`;
  (globalThis as { localStorage?: Storage }).localStorage = memoryStorage();
  saveLocal(StorageKeys.SOFT_USER, { id: 'U1', companyId: company, lastActive: Date.now() });
  expect(await ensureCompanySchema()).toEqual({ ok: true });
  return company;
}

const bridge = new BridgeTransport();
afterAll(async () => {
  bridge.close();
  await stopDisplay();
});

it('prints the medians of the import, the stock query and the reconciliation through the bridge', async () => {
  setTransport(bridge);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  const file = fileOf('items.xlsx', await workbookBytes(importRecords(IMPORT_ROWS)));
  const checking: number[] = [];
  const writing: number[] = [];
  for (let run = 0; run < RUNS; run++) {
    await freshCompany();
    let start = performance.now();
    const check = await validateImportFile(file, 'inventory');
    checking.push(performance.now() - start);
    expect(check.valid).toBe(true);
    start = performance.now();
    const result = await importItems(check.sheet!.rows);
    writing.push(performance.now() - start);
    expect(result.inserted).toBe(IMPORT_ROWS);
  }

  const company = await freshCompany();
  const db = `sqlite:${company}.db`;
  for (const query of [SEED_ROWS, SEED_VOUCHERS, SEED_LINES]) await invoke('plugin:sql|execute', { db, query, values: [company] });
  const queries: number[] = [];
  const rebuilds: number[] = [];
  for (let run = 0; run < RUNS; run++) {
    let start = performance.now();
    const rows = await listStockRows();
    queries.push(performance.now() - start);
    expect(rows).toHaveLength(PRICE_ROWS);
    const items = itemsOf(rows);
    start = performance.now();
    expect(await reconcileItems(items)).toBe(PRICE_ROWS);
    rebuilds.push(performance.now() - start);
  }
  console.info(
    `[bench] import of ${IMPORT_ROWS} rows: checking ${ms(median(checking))}, writing ${ms(median(writing))}; ` +
      `closing stock of ${PRICE_ROWS} price rows: query ${ms(median(queries))}, full reconciliation ${ms(median(rebuilds))} (medians of ${RUNS})`,
  );
});

it('prints the medians of the import and of VIEW ALL in the real window', async () => {
  const company = `BENCHWIN${Date.now()}`;
  const session = JSON.stringify({ id: 'U1', companyId: company, companyName: 'Bench Kitchen', lastActive: Date.now() });
  const app = await startApp({ localStorage: { 'platewise.softuser': session } });
  try {
    await app.open('/');
    for (let i = 0; i < 300 && !(await app.url()).endsWith('/app/home/01'); i++) await new Promise((r) => setTimeout(r, 50));
    const workbook = path.join(mkdtempSync(path.join(tmpdir(), 'platewise-bench-')), 'items.xlsx');
    writeFileSync(workbook, await workbookBytes(importRecords(IMPORT_ROWS)));

    const imports: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      await app.open('/import/0/data');
      await app.waitFor('[data-page="ImportDataPage"]');
      await app.executeScript(`const s = document.querySelector('select');
        Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(s, 'inventory');
        s.dispatchEvent(new Event('change', { bubbles: true }));`);
      await app.type(await app.find('[data-input="import-file"]'), workbook);
      await app.waitFor('.pw-inv-chosen-file');
      const took = await app.executeAsyncScript<number>(`const done = arguments[arguments.length - 1];
        const button = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Import');
        const start = performance.now();
        button.click();
        const wait = () => document.querySelector('[data-section="import-summary"]') ? requestAnimationFrame(() => done(performance.now() - start)) : setTimeout(wait, 5);
        wait();`);
      expect(await app.text('[data-section="import-summary"]')).toContain(`Inserted ${IMPORT_ROWS} item(s).`);
      imports.push(took);
    }

    const db = `sqlite:${company}.db`;
    await app.invoke('plugin:sql|execute', { db, query: 'DELETE FROM restro_inventory_price_n_stk', values: [] });
    await app.invoke('plugin:sql|execute', { db, query: SEED_ROWS, values: [company] });
    await app.open('/items/0/closing');
    await app.waitFor('[data-page="ClosingStockPage"]');
    const draws: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      // From no rows shown (a search that finds none) to every row drawn.
      await app.executeScript(`const s = document.querySelector('input[placeholder="Search by Item Name..."]');
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(s, 'NO SUCH ITEM ${run}');
        s.dispatchEvent(new Event('input', { bubbles: true }));`);
      const took = await app.executeAsyncScript<number>(`const done = arguments[arguments.length - 1];
        const rows = () => document.querySelectorAll('.pw-grid-body [role="row"]').length;
        const shown = () => document.querySelector('.pw-footer-bar').textContent;
        const press = () => {
          if (rows() > 0 || !/TOTAL ITEMS :\\s*0/.test(shown())) return setTimeout(press, 5);
          const button = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'VIEW ALL');
          const start = performance.now();
          button.click();
          const wait = () => /TOTAL ITEMS :\\s*${PRICE_ROWS}/.test(shown()) && rows() > 0 ? requestAnimationFrame(() => done(performance.now() - start)) : requestAnimationFrame(wait);
          wait();
        };
        press();`);
      draws.push(took);
    }
    console.info(`[bench] in the window: import of ${IMPORT_ROWS} rows, Import pressed to the summary ${ms(median(imports))}; closing stock of ${PRICE_ROWS} rows, VIEW ALL to rows drawn ${ms(median(draws))} (medians of ${RUNS})`);
  } finally {
    await app.close();
  }
});
