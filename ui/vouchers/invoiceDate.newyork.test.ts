// A chosen invoice date west of Greenwich: the day the user picked, at that
// day's local midnight, never the evening before; and the three date texts
// the invoice template prints.
export {};
process.env.TZ = 'America/New_York';
const { describe, expect, it, vi } = await import('vitest');
vi.mock('./voucherStore', () => ({
  getVoucherMaster: async (id: string) => (id === 'V1' ? { id: 'V1', long_date: new Date(2025, 2, 10, 14, 5).getTime() } : null),
  listVoucherLines: async () => [{ id: 'L1' }],
}));
const { withVoucherDate } = await import('./headerEdits');
const { loadVoucherForPrint } = await import('./voucherPrint');
const { formatDate, isoDate } = await import('../db/formats');

describe('dates of an invoice in New York', () => {
  it('stores a chosen date as its local midnight', () => {
    const chosen = withVoucherDate({ long_date: 0, str_date: '' }, '2025-03-10');
    expect(chosen.long_date).toBe(new Date(2025, 2, 10).getTime());
    expect([isoDate(chosen.long_date), chosen.str_date, formatDate(chosen.long_date)]).toEqual(['2025-03-10', '10-03-2025', '10-03-2025']);
    expect(withVoucherDate({ long_date: 7, str_date: 'x' }, 'not a date')).toEqual({ long_date: 7, str_date: 'x' });
  });

  it('prints the voucher time of day in local time, and an empty record for an unknown id', async () => {
    expect((await loadVoucherForPrint('V1')).master).toMatchObject({ str_date: '10-03-2025', str_time: '02:05 PM', str_date_time: '10-03-2025 02:05 PM' });
    expect(await loadVoucherForPrint('NONE')).toEqual({ master: {}, items: [] });
  });
});
