import { describe, expect, it } from 'vitest';
import { addKotLine, lineText, newKotLine, stepKotLine, tempLineId, tileVariant, totalAmount, totalQuantity, type MenuRow } from './kotLines';
import { rowsOfCategory } from './KotProvider';
import type { KotLine } from '../records';
import type { PriceRow } from '../../inventory/records';

const row = (id: string, price: number, extra: Partial<MenuRow> = {}): MenuRow => ({
  id,
  item_id: `I-${id}`,
  item_name: 'PANEER TIKKA',
  variant_group: '1',
  variant_name: 'PRIMARY',
  unit: 'PLATE',
  price_incl_tax: price,
  ...extra,
});

const addAll = (rows: MenuRow[]): KotLine[] => rows.reduce<KotLine[]>((lines, r) => addKotLine(r, lines).lines, []);

describe('line text', () => {
  it.each([
    { name: 'the plain price is the item name alone', group: '1', variant: 'PRIMARY', text: 'PANEER TIKKA', tile: ' ' },
    { name: 'a variant follows the name after a blank', group: 'VG7', variant: 'HALF', text: 'PANEER TIKKA HALF', tile: 'HALF' },
    { name: 'a variant group that is no plain price keeps even an empty variant', group: 'VG7', variant: '', text: 'PANEER TIKKA ', tile: '' },
  ])('$name', ({ group, variant, text, tile }) => {
    const r = row('P1', 100, { variant_group: group, variant_name: variant });
    expect(lineText(r)).toBe(text);
    expect(newKotLine(r).item_name).toBe(text);
    expect(tileVariant(r)).toBe(tile);
  });
});

describe('lines merged by price row', () => {
  it('adding the same row three times makes one line of 3 at three times the price', () => {
    const lines = addAll([row('P1', 12550), row('P1', 12550), row('P1', 12550)]);
    expect(lines).toHaveLength(1);
    expect(lines[0]).toMatchObject({ price_id: 'P1', item_id: 'I-P1', qnty_billed: 3, price: 12550, amount: 37650, unit: 'PLATE' });
  });

  it('two variants of one item are two lines, kept in the order first added', () => {
    const half = row('P1', 9000, { variant_group: 'VG', variant_name: 'HALF' });
    const full = row('P2', 16000, { variant_group: 'VG', variant_name: 'FULL' });
    const lines = addAll([half, full, half]);
    expect(lines.map((l) => [l.item_name, l.qnty_billed, l.amount])).toEqual([
      ['PANEER TIKKA HALF', 2, 18000],
      ['PANEER TIKKA FULL', 1, 16000],
    ]);
    expect(totalQuantity(lines)).toBe(3);
    expect(totalAmount(lines)).toBe(34000);
  });

  it('a line keeps the price it was made with when the row comes back repriced', () => {
    const lines = addAll([row('P1', 100), row('P1', 250)]);
    expect(lines[0]).toMatchObject({ qnty_billed: 2, price: 100, amount: 200 });
  });

  it('lines added within one millisecond still get ids of their own', () => {
    const a = tempLineId(1000);
    const b = tempLineId(1000);
    expect(a).not.toBe(b);
    const lines = addAll([row('P1', 100), row('P2', 200), row('P3', 300)]);
    expect(new Set(lines.map((l) => l.id)).size).toBe(3);
  });

  it('holds only columns of the ticket line table, with a stored price in paise', () => {
    const line = newKotLine(row('P1', '4500' as unknown as number));
    expect(line).toMatchObject({ price: 4500, amount: 4500, qnty_billed: 1, is_active: 'Y' });
    expect(Object.keys(line)).not.toContain('price_incl_tax');
  });
});

describe('quantity steps', () => {
  it('steps up and down and removes the line below 1', () => {
    let lines = addAll([row('P1', 100), row('P2', 200)]);
    const id = lines[0].id;
    lines = stepKotLine(id, lines, true).lines;
    expect(lines[0]).toMatchObject({ qnty_billed: 2, amount: 200 });
    lines = stepKotLine(id, lines, false).lines;
    lines = stepKotLine(id, lines, false).lines;
    expect(lines.map((l) => l.price_id)).toEqual(['P2']);
    expect(stepKotLine(lines[0].id, lines, false).lines).toEqual([]);
  });

  it('stops at the quantity ceiling and at the amount ceiling', () => {
    const at = (qnty: number, price: number) => [{ ...newKotLine(row('P1', price)), qnty_billed: qnty, amount: qnty * price }];
    const full = at(99_999, 100);
    expect(stepKotLine(full[0].id, full, true).lines[0]).toMatchObject({ qnty_billed: 99_999, amount: 9_999_900 });
    expect(addKotLine(row('P1', 100), full).lines[0]).toMatchObject({ qnty_billed: 99_999 });
    const dear = at(1000, 1_000_000_000);
    expect(addKotLine(row('P1', 1_000_000_000), dear).lines[0]).toMatchObject({ qnty_billed: 1000 });
    expect(stepKotLine(dear[0].id, dear, false).lines[0]).toMatchObject({ qnty_billed: 999 });
  });

  it('an unknown line id changes nothing', () => {
    const lines = addAll([row('P1', 100)]);
    expect(stepKotLine('nope', lines, true)).toEqual({ line: null, lines });
  });
});

describe('tiles of a category', () => {
  const rows = [
    { id: 'A', group_id: 'G1', cat_id: 'C1' },
    { id: 'B', group_id: 'G1', cat_id: 'C2' },
    { id: 'C', group_id: 'G2', cat_id: 'C3' },
  ] as unknown as PriceRow[];
  it('a group shows its items by group, a category by category', () => {
    expect(rowsOfCategory(rows, { id: 'G1', p_id: '1' }).map((r) => r.id)).toEqual(['A', 'B']);
    expect(rowsOfCategory(rows, { id: 'C2', p_id: 'G1' }).map((r) => r.id)).toEqual(['B']);
    expect(rowsOfCategory(rows, { id: 'G1', p_id: 'G0' })).toEqual([]);
  });
});
