export {};
// A zone west of Greenwich with daylight saving (clocks forward on 8 March 2026).
process.env.TZ = 'America/New_York';
const { formatCases } = await import('./formats.cases');

formatCases({ januaryOffset: 300, zone: 'America/New_York', epochDate: '31-12-1969', isoAt0200Ist: '2026-03-14', marchHours: 743 });
