// The ticket's print document against the real SQL service, and the printed
// ticket compiled by the real document service from "kot.typ".
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { beforeEach, describe, expect, it } from 'vitest';
import { TableNames, insertRow } from '../db';
import { formatDate, formatDateTime, formatTime } from '../db/formats';
import { compileTypstPdf } from '../print/compile';
import { repoRoot } from '../testing/bridgeTransport';
import { deleteKotLine, insertKot, type SavedKot } from './kotWriters';
import { getKot, listKotItems } from './kots';
import { loadKotForPrint } from './print';
import { blankKot, blankTable, type TableRecord } from './records';
import { useQuietBridge } from '../testing/quietBridge';
import { kotLine } from './testing/kotLine';
import { freshCompany } from '../testing/companyFile';

useQuietBridge();


let table: TableRecord;

beforeEach(async () => {
  const cid = await freshCompany('KP');
  for (const [id, name, price] of [['P1', 'TEA', 2000], ['P2', 'SAMOSA', 1500]] as const)
    expect(await insertRow(TableNames.RESTRO_INVENTORY_PRICE_N_STK, { id, cid, item_code: id, item_name: name, group_id: 'G', cat_id: 'C', variant_group: '1', variant_name: 'PRIMARY', price_incl_tax: price })).toBe(1);
  table = { ...blankTable(), id: 'T1', table_name: 'T1', table_type: 'HALL', cid };
  expect(await insertRow(TableNames.RESTRO_TABLES, table)).toBe(1);
});

async function saved(): Promise<SavedKot> {
  const kot = await insertKot([kotLine('P1', 2, 2000, 'TEA'), kotLine('P2', 3, 1500, 'SAMOSA')], blankKot(), table, 105);
  expect(kot).not.toBeNull();
  return kot!;
}

describe('the ticket print document', () => {
  it('holds the stored header with its saving time as text, and only the live lines', async () => {
    const kot = await saved();
    const lines = await listKotItems(kot.master.id);
    const ignore = () => undefined;
    expect(await deleteKotLine(lines, lines[0], kot.master, { ...table }, ignore, ignore)).toBeGreaterThan(0);

    const data = await loadKotForPrint(kot.master.id);
    const long = kot.master.long_date;
    expect(data.master).toMatchObject({
      id: kot.master.id,
      kot_sl_no: 1,
      item_count: 2,
      total_qnty: 3,
      total_amount: 4500,
      table_name: 'T1',
      str_date: formatDate(long),
      str_time: formatTime(long),
      str_date_time: formatDateTime(long),
    });
    expect(data.items.map((i) => [i.item_descr, i.item_name, i.qnty_billed, i.amount])).toEqual([['SAMOSA', 'SAMOSA', 3, 4500]]);
    expect(data).not.toHaveProperty('company');
  });

  it('is read back by a save for printing exactly as a later read gives it, in the same one call', async () => {
    const kot = await insertKot([kotLine('P1', 2, 2000, 'TEA'), kotLine('P2', 3, 1500, 'SAMOSA')], blankKot(), table, 105, { forPrint: true });
    expect(kot?.stored).toBeDefined();
    expect(kot!.stored!.header).toEqual(await getKot(kot!.master.id));
    expect(kot!.stored!.items).toEqual(await listKotItems(kot!.master.id));
    expect(kot!.stored!.header.kot_sl_no).toBe(kot!.master.kot_sl_no);
    // A plain save does not read the lines back.
    expect((await saved()).stored).toBeUndefined();
  });

  it('is an empty header and no lines for an unknown ticket', async () => {
    expect(await loadKotForPrint('NOPE')).toEqual({ master: {}, items: [] });
  });

  it('compiles through kot.typ into a PDF', async () => {
    const kot = await saved();
    const template = readFileSync(path.join(repoRoot, 'templates', 'kot.typ'), 'utf8');
    const document = JSON.stringify({ ...(await loadKotForPrint(kot.master.id)), company: { companyName: 'Spice Route Kitchen' } });
    const pdf = await compileTypstPdf(template, document);
    expect(new TextDecoder().decode(pdf.slice(0, 5))).toBe('%PDF-');
  });
});
