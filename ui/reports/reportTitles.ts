// The headings of the voucher histories and summaries by voucher group; a
// group without an entry takes its table's default. The colour is the
// header mark's background.

export interface ReportTitle {
  title: string;
  subtitle: string;
  iconBg: string;
}

const Colours = {
  emerald: 'var(--em600)',
  orange: '#ea580c',
  blue: 'var(--bl600)',
  indigo: '#4f46e5',
  red: 'var(--red600)',
  amber: 'var(--am600)',
  teal: 'var(--teal)',
} as const;
export { Colours as ReportColours };

const HISTORY: Readonly<Record<number, string>> = {
  1: 'Sales History',
  2: 'Sales Return History',
  3: 'Purchase History',
  4: 'GRN History',
  5: 'Purchase Return History',
  11: 'Production History',
  12: 'Consumption History',
  18: 'Payment History',
  19: 'Receipt History',
  20: 'Journal History',
  23: 'Contra History',
};

const SUMMARY: Readonly<Record<number, [name: string, colour: string]>> = {
  1: ['Sales', Colours.emerald],
  2: ['Sales Return', Colours.orange],
  3: ['Purchase', Colours.blue],
  4: ['GRN', Colours.indigo],
  5: ['Purchase Return', Colours.red],
};

export function voucherHistoryTitle(group: number): ReportTitle {
  return { title: HISTORY[group] ?? 'Voucher History', subtitle: 'Voucher Reporting', iconBg: Colours.blue };
}

export function itemSummaryTitle(group: number): ReportTitle {
  const entry = SUMMARY[group];
  return entry ? { title: `${entry[0]} Item Summary`, subtitle: 'Item Reporting', iconBg: entry[1] } : { title: 'Item Summary', subtitle: 'Item Reporting', iconBg: Colours.amber };
}

export function categorySummaryTitle(group: number): ReportTitle {
  const entry = SUMMARY[group];
  return entry
    ? { title: `${entry[0]} Category Summary`, subtitle: 'Category Reporting', iconBg: entry[1] }
    : { title: 'Category Summary', subtitle: 'Category Reporting', iconBg: Colours.teal };
}
