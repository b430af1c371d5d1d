// Speed of the two large copies of the maintenance pages, through the real
// host services (headless bridge): the backup of a 100 MB company database
// (aim: under 2 s, the copy passing PRAGMA integrity_check), and
// downloadToFile of 100 MB from the cloud stand-in against the curl program
// on the same address (aim: at least 0.3 of curl's speed). Prints figures;
// checks results only.
//
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge PLATEWISE_CLOUD_STANDIN=<build>/tools/cloud-standin/platewise-cloud-standin \
//     npx vitest run --config bench/vitest.bench.config.ts bench/maintenance.bench.ts

import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, statSync, writeFileSync } from 'node:fs';
import { randomBytes } from 'node:crypto';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, expect, it } from 'vitest';
import { signInAs } from '../db/testSupport';
import { backUpCompany } from '../frame/backup/backup';
import { downloadToFile } from '../frame/update/downloadToFile';
import { setTransport } from '../platform/invoke';
import { sqlExecute, sqlLoad, sqlSelect } from '../platform/sql';
import { BridgeTransport } from '../testing/bridgeTransport';
import { CloudStandin } from '../testing/cloudStandin';

const MB = 1 << 20;
const bridge = new BridgeTransport();
afterAll(() => bridge.close());

const seconds = (ms: number) => `${(ms / 1000).toFixed(2)} s`;

it('backup of a 100 MB company database', async () => {
  setTransport(bridge);
  signInAs('BENCH100');
  const db = await sqlLoad('sqlite:BENCH100.db');
  await sqlExecute(db, 'CREATE TABLE filler (b BLOB)');
  await sqlExecute(db, 'WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 400) INSERT INTO filler SELECT randomblob(262144) FROM n');
  const source = path.join(bridge.home, '.config', 'in.platewise.desk', 'BENCH100.db');
  const location = mkdtempSync(path.join(tmpdir(), 'platewise-bench-backup-'));

  const start = performance.now();
  const saved = await backUpCompany(location);
  const took = performance.now() - start;

  copyFileSync(saved, path.join(bridge.home, '.config', 'in.platewise.desk', 'BENCHCOPY.db'));
  const check = await sqlSelect(await sqlLoad('sqlite:BENCHCOPY.db'), 'PRAGMA integrity_check');
  expect(check).toEqual([{ integrity_check: 'ok' }]);
  console.log(
    [
      'backup of a company database:',
      `  size             ${(statSync(saved).size / MB).toFixed(1)} MB (database file ${(statSync(source).size / MB).toFixed(1)} MB)`,
      `  checkpoint+copy  ${seconds(took)}   (aim: under 2 s)`,
      `  copy             PRAGMA integrity_check: ${String(check[0].integrity_check)}`,
    ].join('\n'),
  );
}, 120000);

it('downloadToFile of 100 MB from the stand-in against curl', async () => {
  setTransport(bridge);
  const served = mkdtempSync(path.join(tmpdir(), 'platewise-bench-installer-'));
  writeFileSync(path.join(served, 'platewise.exe'), randomBytes(100 * MB));
  const standin = await CloudStandin.start({ args: ['--installer', served] });
  try {
    const url = `${standin.url}/downloads/installer/platewise.exe`;
    const out = path.join(bridge.home, 'Desktop');
    mkdirSync(out, { recursive: true });

    const curlStart = performance.now();
    const curl = spawnSync('curl', ['-sS', '-o', path.join(out, 'curl.exe'), url]);
    const curlMs = performance.now() - curlStart;
    expect(curl.status, String(curl.stderr)).toBe(0);

    const start = performance.now();
    const result = await downloadToFile(url, path.join(out, 'platewise.exe'), () => undefined);
    const ms = performance.now() - start;
    expect(result).toEqual({ success: true, path: path.join(out, 'platewise.exe') });
    expect(statSync(path.join(out, 'platewise.exe')).size).toBe(100 * MB);

    const rate = (t: number) => 100 / (t / 1000);
    console.log(
      [
        'downloadToFile of 100 MB from the stand-in (headless bridge: every body piece and the file write travel as Base64 in JSON lines):',
        `  downloadToFile   ${seconds(ms)}   ${rate(ms).toFixed(1)} MB/s`,
        `  curl             ${seconds(curlMs)}   ${rate(curlMs).toFixed(1)} MB/s`,
        `  ratio            ${(curlMs / ms).toFixed(2)}   (aim: at least 0.3)`,
      ].join('\n'),
    );
  } finally {
    await standin.stop();
  }
}, 300000);
