// Speed of the database road: a one-row SELECT from the interface's code
// through the headless bridge, the SQL service and SQLite, against the same
// statement run directly on SQLite from C++ (sql_direct_bench), and an
// insertRow round trip. Prints medians and their ratio.
//
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge \
//     npx vitest run --config bench/vitest.bench.config.ts
//
// The C++ baseline is <build>/host/services/sql/sql_direct_bench, or
// PLATEWISE_SQL_DIRECT_BENCH.

import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { afterAll, expect, it, vi } from 'vitest';
import { setTransport } from '../platform/invoke';
import { BridgeTransport, bridgeBinary } from '../testing/bridgeTransport';
import { openCompanyDb } from '../db/database';
import { QueryBuilder } from '../db/queryBuilder';
import { execSql } from '../db/statements';
import { signInAs } from '../db/testSupport';
import { insertRow } from '../db/writers';

vi.mock('../db/tables', async () => (await import('../db/testSupport')).fixtureTables());

const RUNS = Number(process.env.PW_BENCH_RUNS ?? 1000);
const WARMUP = 300;

async function medianMicros(run: (i: number) => Promise<unknown>): Promise<number> {
  for (let i = 0; i < WARMUP; ++i) await run(-1 - i);
  const times: number[] = [];
  for (let i = 0; i < RUNS; ++i) {
    const start = process.hrtime.bigint();
    await run(i);
    times.push(Number(process.hrtime.bigint() - start) / 1000);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

function directMedian(): number | null {
  const binary =
    process.env.PLATEWISE_SQL_DIRECT_BENCH ?? path.join(path.dirname(bridgeBinary()), 'services', 'sql', 'sql_direct_bench');
  if (!existsSync(binary)) return null;
  const out = execFileSync(binary, [String(RUNS)], { encoding: 'utf8' });
  const match = /median_us=([\d.]+)/.exec(out);
  return match ? Number(match[1]) : null;
}

const bridge = new BridgeTransport();
afterAll(() => bridge.close());

it('prints the medians of the database road', async () => {
  setTransport(bridge);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  signInAs('BENCH1');
  await execSql('CREATE TABLE restro_waiters (id TEXT NOT NULL, cid TEXT NOT NULL, waiter_name TEXT NOT NULL, sl_no INTEGER, rate REAL, is_active TEXT, modify_on INTEGER, PRIMARY KEY (id, cid))');
  expect(await insertRow('restro_waiters', { id: 'W1', cid: 'C1', waiter_name: 'ASHA', is_active: 'Y' })).toBe(1);

  const db = await openCompanyDb();
  const query = 'SELECT * FROM restro_waiters WHERE id = ?';
  expect(await db!.select(query, ['W1'])).toHaveLength(1);

  const select = await medianMicros(() => db!.select(query, ['W1']));
  const builder = await medianMicros(() => new QueryBuilder().from('restro_waiters').where('id = ?', ['W1']).getRows());
  const insert = await medianMicros((i) => insertRow('restro_waiters', { id: `N${i}`, cid: 'C1', waiter_name: 'X' }));
  const direct = directMedian();

  const lines = [
    `database road, median of ${RUNS} runs each:`,
    `  one-row SELECT, handle.select (1 call):          ${select.toFixed(1)} us`,
    `  one-row SELECT, QueryBuilder.getRows (1 call):   ${builder.toFixed(1)} us`,
    `  insertRow (1 batch call):                       ${insert.toFixed(1)} us`,
    direct === null
      ? '  direct SQLite from C++: sql_direct_bench not found (build it, or set PLATEWISE_SQL_DIRECT_BENCH)'
      : `  one-row SELECT straight on SQLite from C++:     ${direct.toFixed(2)} us\n` +
        `  ratio handle.select / direct:  ${(select / direct).toFixed(0)}x\n` +
        `  ratio getRows / direct:        ${(builder / direct).toFixed(0)}x`,
  ];
  process.stdout.write(lines.join('\n') + '\n');
});
