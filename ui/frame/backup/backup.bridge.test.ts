// The backup against the real SQL and file services: a complete, openable
// copy that holds what the write-ahead log held, taken between two writes of
// the interface and never across one, whole while another program writes the
// file or holds an older state open, and the failures the page shows.
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { beforeEach, describe, expect, it } from 'vitest';
import { openCompanyDb } from '../../db';
import { signInAs } from '../../db/testSupport';
import { setTransport } from '../../platform/invoke';
import { sqlExecute, sqlLoad, sqlSelect } from '../../platform/sql';
import { BridgeTransport } from '../../testing/bridgeTransport';
import { useQuietBridge } from '../../testing/quietBridge';
import { until } from '../../testing/waitUntil';
import { backUpCompany, NO_COMPANY } from './backup';

const bridge = useQuietBridge();
const configDir = () => path.join(bridge.home, '.config', 'in.platewise.desk');
let company = 0;
let id = '';
let location = '';

async function rows(db: string, query: string): Promise<Record<string, unknown>[]> {
  return sqlSelect(await sqlLoad(db), query);
}

/** Opens a backup through the SQL service, as a copy in the configuration folder. */
async function openBackup(file: string): Promise<string> {
  const name = `check${++company}.db`;
  copyFileSync(file, path.join(configDir(), name));
  return `sqlite:${name}`;
}

async function addTicket(n: number): Promise<void> {
  const db = await openCompanyDb();
  await db!.execute('INSERT INTO tickets (n) VALUES (?)', [n]);
}

beforeEach(async () => {
  setTransport(bridge);
  id = `B${++company}`;
  signInAs(id);
  location = mkdtempSync(path.join(tmpdir(), 'platewise-backup-'));
  const db = await sqlLoad(`sqlite:${id}.db`);
  await sqlExecute(db, 'CREATE TABLE tickets (n INTEGER)');
});

describe('backUpCompany', () => {
  it('copies a complete file that opens and holds the rows still only in the write-ahead log', async () => {
    for (let n = 1; n <= 50; n++) await addTicket(n);
    expect(statSync(path.join(configDir(), `${id}.db-wal`)).size).toBeGreaterThan(0);

    const saved = await backUpCompany(location, new Date(2026, 2, 4, 9, 5));
    expect(saved).toBe(path.join(location, 'backup', `${id}_2026_03_04_09_05.db`));

    const copy = await openBackup(saved);
    expect(await rows(copy, 'PRAGMA integrity_check')).toEqual([{ integrity_check: 'ok' }]);
    expect(await rows(copy, 'SELECT count(*) AS n, sum(n) AS total FROM tickets')).toEqual([{ n: 50, total: 1275 }]);
  });

  it('lets a write queued while it runs land after the copy, never inside it', async () => {
    await addTicket(1);
    const from = bridge.sent.length;
    const sentSince = () => bridge.sent.slice(from);
    const backup = backUpCompany(location, new Date(2026, 2, 4, 9, 6));
    // Queued once the backup's job has begun (its checkpoint is on its way).
    await until(async () => sentSince().some((s) => s.cmd === 'plugin:sql|backup'), true, 10000, 'the backup');
    const write = addTicket(2);
    const saved = await backup;
    await write;

    const order = sentSince().map((s) => (s.cmd === 'plugin:sql|backup' ? 'copy' : (s.args as { query?: string }).query === 'INSERT INTO tickets (n) VALUES (?)' ? 'insert' : null)).filter(Boolean);
    expect(order).toEqual(['copy', 'insert']);
    expect(await rows(await openBackup(saved), 'SELECT n FROM tickets')).toEqual([{ n: 1 }]);
    expect(await rows(`sqlite:${id}.db`, 'SELECT n FROM tickets ORDER BY n')).toEqual([{ n: 1 }, { n: 2 }]);
  });

  it('takes a whole backup while another connection still reads an older state of the file', async () => {
    await addTicket(1);
    const other = new BridgeTransport({ home: bridge.home });
    try {
      setTransport(other);
      const theirs = await sqlLoad(`sqlite:${id}.db`);
      await sqlExecute(theirs, 'BEGIN');
      expect(await sqlSelect(theirs, 'SELECT count(*) AS n FROM tickets')).toEqual([{ n: 1 }]);
      setTransport(bridge);
      await addTicket(2);

      const saved = await backUpCompany(location, new Date(2026, 2, 4, 9, 7));
      expect(await rows(await openBackup(saved), 'SELECT count(*) AS n FROM tickets')).toEqual([{ n: 2 }]);
      setTransport(other);
      await sqlExecute(theirs, 'COMMIT');
    } finally {
      setTransport(bridge);
      await other.close();
    }
  }, 30000);

  it('reports only whole backups, each holding every row committed before it, while another program writes in a loop', async () => {
    const other = new BridgeTransport({ home: bridge.home });
    let writing = true;
    let committed = 0;
    const writer = (async () => {
      const theirs = `sqlite:${id}.db`;
      await other.call('plugin:sql|load', { db: theirs });
      for (let n = 1; writing; n++) {
        // Batches big enough that checkpoints run while the copies are made.
        await other.call('plugin:sql|batch', {
          db: theirs,
          statements: [{ query: "INSERT INTO tickets (n) SELECT ? FROM (WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 50) SELECT i FROM c)", values: [n] }],
        });
        committed = n;
      }
    })();
    try {
      await until(async () => committed >= 5, true, 10000, 'the first writes');
      for (let i = 0; i < 8; i++) {
        const before = committed;
        const saved = await backUpCompany(location, new Date(2026, 2, 4, 10, i));
        const copy = await openBackup(saved);
        expect(await rows(copy, 'PRAGMA integrity_check')).toEqual([{ integrity_check: 'ok' }]);
        const [held] = await rows(copy, 'SELECT count(DISTINCT n) AS batches, count(*) % 50 AS split, min(n) AS first FROM tickets');
        expect(held.batches).toBeGreaterThanOrEqual(before);
        expect(held.split).toBe(0);
        expect(held.first).toBe(1);
      }
    } finally {
      writing = false;
      await writer;
      await other.close();
    }
    expect(readdirSync(path.join(location, 'backup')).every((name) => name.startsWith(`${id}_`))).toBe(true);
  }, 60000);

  it('replaces a backup of the same minute', async () => {
    const minute = new Date(2026, 2, 4, 9, 8);
    await addTicket(1);
    const first = await backUpCompany(location, minute);
    await addTicket(2);
    const second = await backUpCompany(location, new Date(minute.getTime() + 30000));
    expect(second).toBe(first);
    expect(readdirSync(path.join(location, 'backup'))).toEqual([path.basename(first)]);
    expect(await rows(await openBackup(second), 'SELECT count(*) AS n FROM tickets')).toEqual([{ n: 2 }]);
  });

  it('writes nothing without a signed-in company', async () => {
    signInAs('');
    await expect(backUpCompany(location)).rejects.toThrow(NO_COMPANY);
    signInAs('../..');
    await expect(backUpCompany(location)).rejects.toThrow(NO_COMPANY);
    expect(readdirSync(location)).toEqual([]);
  });

  it('shows the file service\'s message when "backup" cannot be made in the location', async () => {
    const blocked = path.join(location, 'not-a-folder');
    writeFileSync(blocked, 'a file where the location should be');
    await expect(backUpCompany(blocked)).rejects.toThrow(`failed to create the folder ${path.join(blocked, 'backup')}: Not a directory`);
    mkdirSync(path.join(location, 'fine'));
    expect(existsSync(path.join(location, 'fine', 'backup'))).toBe(false);
  });
});
