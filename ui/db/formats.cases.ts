// Cases of the date and money formats shared by the time-zone test files;
// expectations are made from local wall-clock times, so they hold in any zone.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { dateToInt, financialYear, financialYearOf, formatAmount, formatDate, formatDateTime, formatTime, isoDate, monthRange, monthToInt, readDate, todayRange, toPaise } from './formats';

const at = (y: number, m: number, d: number, h = 0, min = 0, s = 0, ms = 0) => new Date(y, m - 1, d, h, min, s, ms).getTime();

/** What differs between zones. */
export interface ZoneFacts {
  zone: string;
  /** getTimezoneOffset in January, to prove the zone took effect. */
  januaryOffset: number;
  /** formatDate(0): the epoch's local date. */
  epochDate: string;
  /** isoDate of 15 March 2026 02:00 in India. */
  isoAt0200Ist: string;
  /** Hours in March 2026 (one less where the clocks go forward). */
  marchHours: number;
}

export function formatCases({ zone, januaryOffset, epochDate, isoAt0200Ist, marchHours }: ZoneFacts): void {
  afterEach(() => {
    vi.useRealTimers();
  });

  it(`runs in ${zone}`, () => {
    expect(new Date(2026, 0, 15).getTimezoneOffset()).toBe(januaryOffset);
  });

  describe('clock texts', () => {
    it.each([
      [0, 5, '00:05 AM', '00:05 AM'],
      [9, 30, '09:30 AM', '09:30 AM'],
      [12, 0, '12:00 PM', '12:00 PM'],
      [12, 45, '12:45 PM', '12:45 PM'],
      [13, 10, '01:10 PM', '01:10 PM'],
      [23, 59, '11:59 PM', '11:59 PM'],
    ])('%i:%i shows %s in both', (h, min, time, clock) => {
      const t = at(2026, 3, 15, h, min);
      expect(formatTime(t)).toBe(time);
      expect(formatDateTime(t)).toBe(`15-03-2026 ${clock}`);
    });

    it('gives the fixed texts for no time', () => {
      expect(formatDateTime(0)).toBe('00-00-0000');
      expect(formatTime(0)).toBe('00:00 AM');
      expect(formatDateTime(null)).toBe('00-00-0000');
      expect(formatTime(undefined)).toBe('00:00 AM');
    });
  });

  describe('dates', () => {
    it('writes the local date as text and integers', () => {
      const t = at(2026, 1, 5, 23, 59, 59, 999);
      expect(formatDate(t)).toBe('05-01-2026');
      expect(isoDate(t)).toBe('2026-01-05');
      expect(dateToInt(t)).toBe(20260105);
      expect(monthToInt(t)).toBe(202601);
    });

    it('reads 0 as no date for the integers but as the epoch for the text', () => {
      expect(dateToInt(0)).toBe(0);
      expect(monthToInt(0)).toBe(0);
      expect(formatDate(0)).toBe(epochDate);
      expect(dateToInt(1)).toBe(Number(epochDate.split('-').reverse().join('')));
    });

    it('uses the local date, not the UTC one', () => {
      // 15 March 2026 02:00 in India is 14 March 20:30 UTC.
      expect(isoDate(Date.UTC(2026, 2, 14, 20, 30))).toBe(isoAt0200Ist);
    });

    it('takes a stored numeric text like the number', () => {
      const t = at(2026, 3, 15, 12, 45);
      expect(formatDateTime(String(t))).toBe('15-03-2026 12:45 PM');
    });

    it.each<[string, number]>([
      ['15-03-2026', at(2026, 3, 15)],
      [' 5/3/2026 ', at(2026, 3, 5)],
      ['05.03.2026', at(2026, 3, 5)],
      ['2026-03-15', at(2026, 3, 15)],
      ['29-02-2028', at(2028, 2, 29)],
      ['31-12-2026', at(2026, 12, 31)],
      // no such day, month or year: nothing is rolled over into another date
      ['29-02-2026', NaN],
      ['31-04-2026', NaN],
      ['00-03-2026', NaN],
      ['15-13-2026', NaN],
      ['2026-02-30', NaN],
      ['15-03-26', NaN],
      ['03/15/2026', NaN],
      ['15-03-2026 10:00', NaN],
      ['', NaN],
    ])('reads the typed date %j as its local midnight', (typed, time) => {
      expect(readDate(typed)).toBe(time);
    });

    it('reads back every date it writes, as DD-MM-YYYY and as YYYY-MM-DD', () => {
      for (const t of [at(2026, 1, 1), at(2026, 3, 29, 23, 59), at(2027, 12, 31, 12)]) {
        const midnight = new Date(t).setHours(0, 0, 0, 0);
        expect([readDate(formatDate(t)), readDate(isoDate(t))]).toEqual([midnight, midnight]);
      }
    });
  });

  describe('periods', () => {
    it('today runs from local midnight to now', () => {
      vi.useFakeTimers();
      vi.setSystemTime(at(2026, 3, 15, 13, 10, 5));
      expect(todayRange()).toEqual([at(2026, 3, 15), at(2026, 3, 15, 13, 10, 5)]);
    });

    it.each([
      ['February of a leap year', at(2028, 2, 10, 12), at(2028, 2, 1), '29-02-2028'],
      ['December', at(2026, 12, 31, 23, 30), at(2026, 12, 1), '31-12-2026'],
    ])('%s runs from the 1st 00:00 to the last day 23:59:59.999', (_label, now, start, lastDay) => {
      vi.useFakeTimers();
      vi.setSystemTime(now);
      const [from, to] = monthRange();
      expect(from).toBe(start);
      const end = new Date(to);
      expect(formatDate(to)).toBe(lastDay);
      expect([end.getHours(), end.getMinutes(), end.getSeconds(), end.getMilliseconds()]).toEqual([23, 59, 59, 999]);
      expect(formatDate(to + 1)).toBe(formatDate(new Date(new Date(from).getFullYear(), new Date(from).getMonth() + 1, 1).getTime()));
    });

    it('a month where the clocks change keeps its local bounds', () => {
      vi.useFakeTimers();
      vi.setSystemTime(at(2026, 3, 20, 12));
      const [from, to] = monthRange();
      expect((to + 1 - from) / 3600000).toBe(marchHours);
    });

    it.each([
      [at(2026, 3, 31, 23, 59), '2025-26'],
      [at(2026, 3, 31, 23, 59, 59, 999), '2025-26'],
      [at(2026, 4, 1, 0, 0), '2026-27'],
      [at(2026, 4, 1, 0, 5), '2026-27'],
      [at(2027, 1, 1, 0, 0), '2026-27'],
      [at(2099, 6, 1), '2099-00'],
    ])('the financial year of %i is %s', (now, label) => {
      vi.useFakeTimers();
      vi.setSystemTime(now);
      expect(financialYear()).toBe(label);
      expect(financialYearOf(now)).toBe(label);
    });
  });

  describe('money', () => {
    it.each([
      ['12.5', 1250],
      ['18', 1800],
      ['0.29', 29],
      ['1,250.50', 125050],
      ['-0.125', -12],
      ['-2.5', -250],
      ['1.005', 100],
      ['7 plates', 700],
      ['  3.5', 350],
      ['abc', 0],
      ['', 0],
      ['Infinity', 0],
      ['1e400', 0],
      ['2e2', 20000],
    ])('toPaise(%j) is %i', (text, paise) => {
      expect(toPaise(text)).toBe(paise);
    });

    it('takes a number at its value', () => {
      expect(toPaise(12.5)).toBe(1250);
      expect(toPaise(Number.NaN)).toBe(0);
      expect(toPaise(null)).toBe(0);
    });

    it.each([
      [5, '0.05'],
      [-150, '-1.50'],
      [123456789, '1234567.89'],
      [null, '0.00'],
      [undefined, '0.00'],
    ])('formatAmount(%j) is %s', (paise, text) => {
      expect(formatAmount(paise)).toBe(text);
    });
  });
}
