// The discount and adjustment dialog's copies of the voucher: its lines and
// header, recalculated as the fields change. The page's own lines and header
// are never touched; SAVE hands the copies over once they are stored.
import { checkAmount, checkRate, firstProblem, formatAmount, toPaise } from '../../db/formats';
import { num, text } from '../../db/values';
import type { VoucherLineRecord, VoucherMaster } from '../records';
import { computeVoucherTotals } from '../totals';

/** The voucher-wide discount: recalculated copies of the lines and their totals, nothing written. */
export type ApplyDisc = (
  percent: number,
  lines: VoucherLineRecord[],
  header: VoucherMaster,
) => { item_list: VoucherLineRecord[]; vch_master: VoucherMaster };

export interface DiscountDraft {
  lines: VoucherLineRecord[];
  header: VoucherMaster;
  discText: string;
  adjustmentText: string;
  headText: string;
  chargeText: string;
}

export const DEFAULT_CHARGE_HEAD = 'Packing Charge';

/** A discount or adjustment larger than the bill would store a negative invoice and a receipt nobody entered. */
export const BELOW_ZERO = 'The discount and adjustment cannot take the grand total below zero.';

const copies = (lines: readonly VoucherLineRecord[]) => lines.map((l) => ({ ...l }));

export function openDraft(lines: readonly VoucherLineRecord[], header: VoucherMaster): DiscountDraft {
  return {
    lines: copies(lines),
    header: { ...header },
    discText: formatAmount(header.disc_p),
    adjustmentText: formatAmount(header.adjustment),
    headText: text(header.ext_charge_head) || DEFAULT_CHARGE_HEAD,
    chargeText: formatAmount(header.ext_charge),
  };
}

/** The number the percent text stands for; 0 when it is empty or not a number. */
export function percentOf(typed: string): number {
  const n = Number(typed.trim());
  return typed.trim() === '' || !Number.isFinite(n) ? 0 : n;
}

export function changeDisc(d: DiscountDraft, discText: string, applyDisc: ApplyDisc): DiscountDraft {
  const { item_list, vch_master } = applyDisc(percentOf(discText), copies(d.lines), { ...d.header });
  return { ...d, discText, lines: item_list, header: vch_master };
}

export function changeAdjustment(d: DiscountDraft, adjustmentText: string): DiscountDraft {
  const header = computeVoucherTotals(d.lines, { ...d.header, adjustment: toPaise(adjustmentText) });
  return { ...d, adjustmentText, header };
}

export function changeCharge(d: DiscountDraft, chargeText: string): DiscountDraft {
  const header = computeVoucherTotals(d.lines, { ...d.header, ext_charge: toPaise(chargeText) });
  return { ...d, chargeText, header };
}

/** What SAVE stores, or the first field that may not be stored. */
export function draftToSave(d: DiscountDraft): { header: VoucherMaster; lines: VoucherLineRecord[] } | { error: string } {
  const problem = firstProblem(
    checkRate(toPaise(percentOf(d.discText)), 'Disc %'),
    checkAmount(toPaise(d.adjustmentText), 'Adjustment'),
    checkAmount(toPaise(d.chargeText), 'Charged Amount'),
  );
  if (problem !== '') return { error: problem };
  if (num(d.header.grand_total) < 0) return { error: BELOW_ZERO };
  return { header: { ...d.header, ext_charge_head: d.headText }, lines: copies(d.lines) };
}
