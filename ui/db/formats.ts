// Dates, periods, financial years and money as every page shows and stores
// them. All dates are in the machine's local time zone; money is integer paise.
//
// What a page may store: every page that writes a price, rate, amount or
// quantity runs these checks on SAVE and writes nothing while one answers a
// message (shown next to its field). Each check answers '' when the value may
// be stored, else the message, which starts with the field's label.
//   checkPrice(paise, label = 'Price')       a price or MRP of one unit: 0 to MAX_PRICE
//   checkAmount(paise, label = 'Amount')     a typed or worked-out amount (line amount,
//                                            discount, charge, voucher amount): 0 to MAX_AMOUNT
//   checkSignedAmount(paise, label)          the same ceiling either side of 0 (an
//                                            adjustment, an opening balance)
//   checkRate(hundredths, label = 'Rate')    a GST, VAT, service, cess or discount rate: 0 to 100 %
//   checkQuantity(qty, label = 'Quantity')   a quantity in the item's own unit: 0 to MAX_QUANTITY
//                                            (a page with a stricter floor, such as "at least 1",
//                                            adds its own rule)
//   firstProblem(...messages)                the first message that is not '', or ''
// The ceilings: MAX_PRICE (₹1,00,00,000 a unit), MAX_AMOUNT (₹10,00,00,00,000
// for any one amount; check a line's price × quantity with it too), MAX_RATE
// (100 %) and MAX_QUANTITY (99,999). Within them every amount stored is a
// whole number of paise far inside the integers a 64-bit float holds
// exactly, so sums over thousands of lines stay exact and SQLite stores them
// as INTEGER. A money value that is not a whole number of paise (1e24 from
// "1e22", NaN) fails its check.

/** A time as stored (epoch milliseconds); cells may come back as numeric text. */
export type TimeValue = number | string | null | undefined;

function toDate(time: TimeValue): Date | null {
  if (time === null || time === undefined || time === '') return null;
  const ms = typeof time === 'number' ? time : Number(time);
  if (!Number.isFinite(ms)) return null;
  const date = new Date(ms);
  return Number.isNaN(date.getTime()) ? null : date;
}

function isZero(time: TimeValue): boolean {
  return time === null || time === undefined || time === '' || Number(time) === 0;
}

const two = (n: number): string => String(n).padStart(2, '0');

function dateText(d: Date): string {
  return `${two(d.getDate())}-${two(d.getMonth() + 1)}-${d.getFullYear()}`;
}

/** Hour and minute with AM or PM; the noon hour shows as 12, midnight as 00. */
function clockText(d: Date): string {
  const h = d.getHours();
  const shown = h <= 12 ? h : h - 12;
  return `${two(shown)}:${two(d.getMinutes())} ${h < 12 ? 'AM' : 'PM'}`;
}

/** DD-MM-YYYY; "00-00-0000" for a value that is not a time. */
export function formatDate(time: TimeValue): string {
  const d = toDate(time);
  return d ? dateText(d) : '00-00-0000';
}

/** DD-MM-YYYY hh:mm AM/PM; "00-00-0000" for no time. */
export function formatDateTime(time: TimeValue): string {
  const d = isZero(time) ? null : toDate(time);
  return d ? `${dateText(d)} ${clockText(d)}` : '00-00-0000';
}

/** hh:mm AM/PM; "00:00 AM" for no time. */
export function formatTime(time: TimeValue): string {
  const d = isZero(time) ? null : toDate(time);
  return d ? clockText(d) : '00:00 AM';
}

/** yyyymmdd; 0 for 0 or a value that is not a time. */
export function dateToInt(time: TimeValue): number {
  const d = isZero(time) ? null : toDate(time);
  return d ? d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate() : 0;
}

/** yyyymm; 0 for 0 or a value that is not a time. */
export function monthToInt(time: TimeValue): number {
  const d = isZero(time) ? null : toDate(time);
  return d ? d.getFullYear() * 100 + d.getMonth() + 1 : 0;
}

/** YYYY-MM-DD of the local date; "" for a value that is not a time. */
export function isoDate(time: TimeValue): string {
  const d = toDate(time);
  return d ? `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}` : '';
}

/**
 * The local midnight of a date as typed: DD-MM-YYYY (day and month of one or
 * two digits, "-", "/" or "." between them) or YYYY-MM-DD; NaN when the text
 * names no calendar date (31-02-2026, 2026-13-01, a year of fewer than four digits).
 */
export function readDate(typed: string): number {
  const t = typed.trim();
  const dmy = /^(\d{1,2})[-/.](\d{1,2})[-/.](\d{4})$/.exec(t);
  const ymd = dmy ? null : /^(\d{4})-(\d{1,2})-(\d{1,2})$/.exec(t);
  const parts = dmy ? [dmy[1], dmy[2], dmy[3]] : ymd ? [ymd[3], ymd[2], ymd[1]] : null;
  if (!parts) return Number.NaN;
  const [day, month, year] = parts.map(Number);
  const d = new Date(year, month - 1, day);
  // A day past the month's end rolls into the next month: no such date.
  return d.getFullYear() === year && d.getMonth() === month - 1 && d.getDate() === day ? d.getTime() : Number.NaN;
}

export function todayText(): string {
  return formatDate(Date.now());
}

/** [local midnight of today, now]. */
export function todayRange(): [number, number] {
  const now = new Date();
  return [new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime(), now.getTime()];
}

/** [first millisecond, last millisecond] of the current local month. */
export function monthRange(): [number, number] {
  const now = new Date();
  const start = new Date(now.getFullYear(), now.getMonth(), 1).getTime();
  const next = new Date(now.getFullYear(), now.getMonth() + 1, 1).getTime();
  return [start, next - 1];
}

/**
 * The financial-year label (April to March, "2025-26") of the local date of
 * `time`. A ticket's label is taken from the same instant as its
 * `long_date`, so a save at midnight of 1 April cannot carry one year's
 * label and the other year's time.
 */
export function financialYearOf(time: number): string {
  const date = new Date(time);
  const first = date.getMonth() < 3 ? date.getFullYear() - 1 : date.getFullYear();
  return `${first}-${two((first + 1) % 100)}`;
}

/** The label of the financial year (April to March) of today, e.g. "2025-26". */
export function financialYear(): string {
  return financialYearOf(Date.now());
}

/** Rupees with two decimals, no grouping and no currency sign; null shows 0.00. */
export function formatAmount(paise: number | string | null | undefined): string {
  const value = paise === null || paise === undefined || paise === '' ? 0 : Number(paise);
  if (!Number.isFinite(value)) return '0.00';
  const text = (value / 100).toFixed(2);
  return text === '-0.00' ? '0.00' : text;
}

const LEADING_NUMBER = /^\s*[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?/;

/**
 * Typed text (or a number) as integer hundredths: the number at the start of
 * the text times 100, halves going up; 0 when there is none. Grouping commas
 * between digits are ignored, so "1,250.50" is 125050.
 */
export function toPaise(value: string | number | null | undefined): number {
  let n: number;
  if (typeof value === 'number') {
    n = value;
  } else if (typeof value === 'string') {
    const match = LEADING_NUMBER.exec(value.replace(/(\d),(?=\d)/g, '$1'));
    n = match ? Number(match[0]) : 0;
  } else {
    n = 0;
  }
  const paise = Math.round(n * 100);
  // A non-finite product ("1e400") has no paise value; -0 reads as 0.
  return Number.isFinite(paise) && paise !== 0 ? paise : 0;
}

/** ₹1,00,00,000 for one unit, in paise. */
export const MAX_PRICE = 1_000_000_000;
/** ₹10,00,00,00,000 (1,000 crore), in paise: no line or voucher of a restaurant comes near it. */
export const MAX_AMOUNT = 1_000_000_000_000;
/** 100.00 % in hundredths of a percent. */
export const MAX_RATE = 10_000;
/** The most of one item on one line or in one move, in the item's own unit. */
export const MAX_QUANTITY = 99_999;

const MAX_PRICE_TEXT = '1,00,00,000.00';
const MAX_AMOUNT_TEXT = '10,00,00,00,000.00';
const MAX_QUANTITY_TEXT = '99,999';

function ceilingProblem(value: number, max: number, label: string, maxText: string, whole: boolean): string {
  if (Number.isNaN(value)) return `${label} is not a number`;
  if (value < 0) return `${label} cannot be negative`;
  if (value > max || (whole && !Number.isSafeInteger(value)) || !Number.isFinite(value)) return `${label} cannot be more than ${maxText}`;
  return '';
}

/** A price or MRP of one unit, in paise. */
export function checkPrice(paise: number, label = 'Price'): string {
  return ceilingProblem(paise, MAX_PRICE, label, MAX_PRICE_TEXT, true);
}

/** An amount in paise that is never below 0. */
export function checkAmount(paise: number, label = 'Amount'): string {
  return ceilingProblem(paise, MAX_AMOUNT, label, MAX_AMOUNT_TEXT, true);
}

/** An amount in paise that may be below 0, within the same ceiling either side. */
export function checkSignedAmount(paise: number, label = 'Amount'): string {
  if (Number.isNaN(paise)) return `${label} is not a number`;
  return Number.isSafeInteger(paise) && Math.abs(paise) <= MAX_AMOUNT ? '' : `${label} must be between -${MAX_AMOUNT_TEXT} and ${MAX_AMOUNT_TEXT}`;
}

/** A rate in hundredths of a percent: 0 to 100 %. */
export function checkRate(hundredths: number, label = 'Rate'): string {
  return Number.isSafeInteger(hundredths) && hundredths >= 0 && hundredths <= MAX_RATE ? '' : `${label} must be between 0 and 100`;
}

/** A quantity in the item's own unit (fractions allowed where the unit has decimals). */
export function checkQuantity(qty: number, label = 'Quantity'): string {
  return ceilingProblem(qty, MAX_QUANTITY, label, MAX_QUANTITY_TEXT, false);
}

/** The first message that is not empty, or ''. */
export function firstProblem(...messages: readonly string[]): string {
  return messages.find((m) => m !== '') ?? '';
}
