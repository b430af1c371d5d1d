// Speed of the voucher core through the real bridge, on a file seeded with a
// year of a busy counter (100,000 sales vouchers with three lines and eight
// posting rows each, stored in one transaction): a line added to a stored
// sale (line, stock move, header, eight postings: one unit), a new voucher's
// first line (the header numbered and inserted in the same unit), and the
// header totals of a 100-line voucher in memory. Prints medians and the
// bridge calls per action; checks results only.
//
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge \
//     npx vitest run --config bench/vitest.bench.config.ts bench/vouchers.bench.ts

import { afterAll, expect, it, vi } from 'vitest';
import { unitOfWork } from '../db';
import { setTransport } from '../platform/invoke';
import { BridgeTransport } from '../testing/bridgeTransport';
import { blankVoucherMaster, type VoucherMaster } from '../vouchers/records';
import { computeVoucherTotals } from '../vouchers/totals';
import { createVoucherContext } from '../vouchers/voucherContext';
import { COFFEE, TEA, freshCompany, saleLine } from '../vouchers/testing/voucherFixture';

const RUNS = Number(process.env.PW_BENCH_RUNS ?? 200);
const WARMUP = 20;
const YEAR = Number(process.env.PW_BENCH_VOUCHERS ?? 100000);

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = () => Number(process.hrtime.bigint()) / 1e6;

const bridge = new BridgeTransport();
afterAll(() => bridge.close());

/** A year of sales in one transaction: headers of this year's series, their lines and postings. */
async function seedYear(company: string, fy: string): Promise<number> {
  const started = ms();
  const series = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${YEAR})`;
  await unitOfWork((tx) => {
    tx.execSql(
      `INSERT INTO restro_vch_master (id, cid, vch_group, vch_type, vch_type_name, io_type, sl_no, fy, vch_no, long_date, grand_total, is_active, acid_party) ` +
        `${series} SELECT 'SEED-H' || i, '${company}', 1, 105, 'DINE-IN', 'O', i, '${fy}', '${fy}/' || i, 0, 31500, 'Y', 'SEED-P' || i || '-1' FROM n`,
    );
    tx.execSql(
      `INSERT INTO restro_vch_items (id, cid, master_id, io_type, item_id, pricing_id, qnty_billed, qnty_shipped, item_total_excl, is_active) ` +
        `${series}, k(j) AS (VALUES (1), (2), (3)) SELECT 'SEED-L' || i || '-' || j, '${company}', 'SEED-H' || i, 'O', 'I-SEED', 'P-SEED', 1, 1, 10000, 'Y' FROM n, k`,
    );
    tx.execSql(
      `INSERT INTO app_ledger_account (id, cid, ledger_id, vch_id, debit, credit, is_active) ` +
        `${series}, k(j) AS (VALUES (1), (2), (3), (4), (5), (6), (7), (8)) SELECT 'SEED-P' || i || '-' || j, '${company}', 'L' || j, 'SEED-H' || i, 0, 0, 'N' FROM n, k`,
    );
  });
  return ms() - started;
}

it('prints the medians of the voucher actions', async () => {
  setTransport(bridge);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  const company = await freshCompany('BENCHV');

  const probe = createVoucherContext('0');
  await probe.init(105);
  const seeding = await seedYear(company, probe.getState().master.fy);

  // A stored sale of three lines; each timed run adds a fourth, and the line is then taken off untimed.
  const stored = createVoucherContext('0');
  await stored.init(105);
  for (const item of [TEA, COFFEE, TEA]) expect(await stored.addItem(stored.getState().master, saleLine(stored.getState().master, item, 2, 10500))).toBe(11);
  const addTimes: number[] = [];
  let addCalls = 0;
  for (let i = 0; i < WARMUP + RUNS; i++) {
    const header = stored.getState().master;
    const line = saleLine(header, COFFEE, 1, 15000);
    const sentBefore = bridge.sent.length;
    const start = ms();
    expect(await stored.addItem(header, line)).toBe(11);
    if (i >= WARMUP) addTimes.push(ms() - start);
    addCalls = bridge.sent.length - sentBefore;
    expect(await stored.deleteItem(stored.getState().master, line)).toBe(11);
  }

  const firstTimes: number[] = [];
  let firstCalls = 0;
  for (let i = 0; i < WARMUP + RUNS; i++) {
    const ctx = createVoucherContext('0');
    await ctx.init(105);
    const header = ctx.getState().master;
    const sentBefore = bridge.sent.length;
    const start = ms();
    expect(await ctx.addItem(header, saleLine(header, TEA, 1, 10500))).toBe(11);
    if (i >= WARMUP) firstTimes.push(ms() - start);
    firstCalls = bridge.sent.length - sentBefore;
  }

  const header: VoucherMaster = { ...blankVoucherMaster(), id: 'H', cid: company, io_type: 'O', disc_p: 500, ext_charge: 1000 };
  const hundred = Array.from({ length: 100 }, (_, i) => saleLine(header, i % 2 ? TEA : COFFEE, 1 + (i % 3), 10000 + 37 * i));
  const totalsTimes: number[] = [];
  for (let i = 0; i < 2000; i++) {
    const start = ms();
    computeVoucherTotals(hundred, header);
    totalsTimes.push(ms() - start);
  }
  expect(computeVoucherTotals(hundred, header).grand_total % 100).toBe(0);

  process.stdout.write(
    [
      `voucher actions on a file with ${YEAR} sales (seeded in ${(seeding / 1000).toFixed(1)} s), median of ${RUNS} runs each:`,
      `  addItem on a stored sale (line, stock, header, 8 postings; ${addCalls} bridge calls): ${median(addTimes).toFixed(2)} ms (goal: under 20 ms)`,
      `  first line of a new sale (header numbered in the unit; ${firstCalls} bridge calls):    ${median(firstTimes).toFixed(2)} ms`,
      `  computeVoucherTotals over 100 lines:                                    ${(median(totalsTimes) * 1000).toFixed(1)} us`,
    ].join('\n') + '\n',
  );
});
