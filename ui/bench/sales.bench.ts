// Speed of the sales road through the real host services (headless bridge):
// five tickets of ten lines each turned into one invoice (the conversion's
// one unit of work), the bill settled (its one unit), and a settlement
// followed by printing the invoice to the job accepted by CUPS (SAVE AND
// PRINT). The window adds its drawing on top of these. Prints medians;
// checks results only.
//
//   source scripts/cups-test-queue.sh && start_cups_pdf_queue   # or: bash scripts/test.sh
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge \
//     npx vitest run --config bench/vitest.bench.config.ts bench/sales.bench.ts

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, expect, it } from 'vitest';
import { TableNames, insertRow } from '../db';
import { invoiceTable } from '../vouchers/tableInvoice/invoiceTable';
import { insertKot } from '../kot/kotWriters';
import { blankKot, blankKotItem, blankTable, type KotLine } from '../kot/records';
import { setTransport } from '../platform/invoke';
import { saveTemplate } from '../print/templateStore';
import { saveLocal, StorageKeys } from '../session/storage';
import { BridgeTransport, repoRoot } from '../testing/bridgeTransport';
import { settleBill } from '../vouchers/settleBill';
import { changeCash, openSettlement, settledHeader } from '../vouchers/settlement';
import { freshCompany, priceRow } from '../vouchers/testing/books';
import { createVoucherContext } from '../vouchers/voucherContext';
import { printVoucherInvoice } from '../vouchers/voucherPrint';

const RUNS = Number(process.env.PW_BENCH_RUNS ?? 9);
const WARMUP = 1;
const pdfOut = process.env.PLATEWISE_CUPS_PDF_OUT;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (v: number) => `${v.toFixed(1)} ms`;

const bridge = new BridgeTransport();
afterAll(() => bridge.close());

const dish = (i: number, qnty: number): KotLine => ({
  ...blankKotItem(),
  item_id: `I-D${i}`,
  price_id: `D${i}`,
  item_name: `DISH ${i}`,
  qnty_billed: qnty,
  unit: 'PCS',
  price: 10000 + 500 * i,
  amount: qnty * (10000 + 500 * i),
});

it('five tickets of ten lines to an invoice, its settlement, and SAVE AND PRINT', async () => {
  setTransport(bridge);
  const company = await freshCompany('BSAL');
  for (let i = 1; i <= 10; ++i) await priceRow({ id: `D${i}`, item_name: `DISH ${i}`, price_incl_tax: 10000 + 500 * i });
  saveLocal(StorageKeys.APP_COMPANY, { companyName: 'Bench Kitchen', companyAddr: 'MG Road' });
  await saveTemplate('invoice.typ', readFileSync(path.join(repoRoot, 'templates', 'invoice.typ'), 'utf8'));

  const converts: number[] = [];
  const settles: number[] = [];
  const prints: number[] = [];
  for (let run = 0; run < WARMUP + RUNS; ++run) {
    const table = { ...blankTable(), id: `T${run}`, table_name: `T${run}`, table_type: 'HALL', cid: company };
    expect(await insertRow(TableNames.RESTRO_TABLES, table)).toBe(1);
    for (let k = 0; k < 5; ++k) expect(await insertKot(Array.from({ length: 10 }, (_, i) => dish(i + 1, k + 1)), blankKot(), table, 105)).not.toBeNull();

    let start = performance.now();
    const voucher = await invoiceTable(table.id, 105);
    const convert = performance.now() - start;
    expect(voucher?.grand_total).toBeGreaterThan(0);

    const context = createVoucherContext(voucher!.id);
    await context.loadData();
    const settle = async () => {
      const s = changeCash(openSettlement(context.getState().master), String(voucher!.grand_total / 100));
      const checked = settledHeader(s);
      if ('error' in checked) throw new Error(checked.error);
      expect(await settleBill(context, checked.header, null)).toBe('');
    };
    start = performance.now();
    await settle();
    const settled = performance.now() - start;

    let printed = 0;
    if (pdfOut) {
      start = performance.now();
      await settle();
      expect((await printVoucherInvoice(voucher!.id)).message).toBe('Print job submitted');
      printed = performance.now() - start;
    }
    if (run < WARMUP) continue;
    converts.push(convert);
    settles.push(settled);
    if (pdfOut) prints.push(printed);
  }

  console.log(
    [
      `Sales road through the headless bridge, median of ${RUNS} runs:`,
      `  5 tickets x 10 lines to a stored invoice   ${ms(median(converts))}   (goal for the page shown: 300 ms)`,
      `  settlement SAVE to stored                   ${ms(median(settles))}   (goal: 50 ms)`,
      pdfOut ? `  SAVE AND PRINT to job accepted by CUPS      ${ms(median(prints))}   (goal: 250 ms)` : '  SAVE AND PRINT: no CUPS PDF queue, not measured',
    ].join('\n'),
  );
});
