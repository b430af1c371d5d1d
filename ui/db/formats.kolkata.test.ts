export {};
process.env.TZ = 'Asia/Kolkata';
const { formatCases } = await import('./formats.cases');

formatCases({ januaryOffset: -330, zone: 'Asia/Kolkata', epochDate: '01-01-1970', isoAt0200Ist: '2026-03-15', marchHours: 744 });
