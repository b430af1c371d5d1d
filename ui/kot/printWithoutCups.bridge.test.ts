// Printing a saved ticket while the print system is down, against the real
// host services. The bridge's CUPS programs are pointed (CUPS_SERVER) at a
// socket of this file alone, so the machine's scheduler is never touched:
// first nothing is there (the scheduler is stopped), then a listener that
// takes connections and never answers (the scheduler hangs). Either way the
// print fails within seconds with the service's text, and the ticket stays saved.
import { mkdtempSync, readFileSync } from 'node:fs';
import { createServer, type Socket } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { TableNames, insertRow } from '../db';
import { InvokeError } from '../platform/invoke';
import { errorText } from '../print/errorText';
import { saveTemplate } from '../print/templateStore';
import { saveLocal, StorageKeys } from '../session/storage';
import { repoRoot } from '../testing/bridgeTransport';
import { useQuietBridge } from '../testing/quietBridge';
import { insertKot } from './kotWriters';
import { getKot } from './kots';
import { printKot } from './print';
import { blankKot, blankKotItem, blankTable, type KotHeader } from './records';
import { freshCompany } from '../testing/companyFile';

const cupsSocket = path.join(mkdtempSync(path.join(tmpdir(), 'platewise-no-cups-')), 'cups.sock');
useQuietBridge({ env: { CUPS_SERVER: cupsSocket } });

let saved: KotHeader;

beforeAll(async () => {
  const company = await freshCompany('NOCUPS');
  saveLocal(StorageKeys.APP_COMPANY, { companyName: 'Spice Route Kitchen' });
  await saveTemplate('kot.typ', readFileSync(path.join(repoRoot, 'templates', 'kot.typ'), 'utf8'));
  const table = { ...blankTable(), id: 'T1', table_name: 'T1', table_type: 'HALL', cid: company };
  expect(await insertRow(TableNames.RESTRO_TABLES, table)).toBe(1);
  const line = { ...blankKotItem(), id: 'P1', item_id: 'I-P1', price_id: 'P1', item_name: 'TEA', qnty_billed: 2, unit: 'PCS', price: 2000, amount: 4000 };
  const kot = await insertKot([line], blankKot(), table, 105);
  expect(kot).not.toBeNull();
  saved = kot!.master;
});

/** The print's rejection and how long it took to come. */
async function failedPrint(): Promise<{ error: unknown; ms: number }> {
  const started = Date.now();
  const error = await printKot(saved.id).then(
    () => new Error('the print was submitted'),
    (e: unknown) => e,
  );
  return { error, ms: Date.now() - started };
}

describe('printing a ticket with the print system down', () => {
  it('fails at once when no scheduler runs', async () => {
    const { error, ms } = await failedPrint();
    expect(error).toBeInstanceOf(InvokeError);
    // The text the order and edit pages show in PRINT FAILED.
    expect(errorText(error)).toBe('CUPS is not running: the print scheduler does not answer');
    expect(ms).toBeLessThan(5000);
    expect(await getKot(saved.id)).toEqual(saved);
  });

  it('gives up within seconds on a scheduler that never answers', async () => {
    const held: Socket[] = [];
    const silent = createServer((socket) => void held.push(socket));
    await new Promise<void>((resolve) => silent.listen(cupsSocket, resolve));
    try {
      const { error, ms } = await failedPrint();
      expect(error).toBeInstanceOf(InvokeError);
      expect(errorText(error)).toBe('CUPS is not answering: the print scheduler did not answer within 5 s');
      expect(ms).toBeLessThan(10000);
    } finally {
      for (const socket of held) socket.destroy();
      await new Promise((resolve) => silent.close(resolve));
    }
    expect(await getKot(saved.id)).toEqual(saved);
  });
});
