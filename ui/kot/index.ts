// The floor's data core: codes, numbering, and every read and writer of
// dining tables, tickets and waiters. Pages use these and nothing else to
// reach the three ticket tables.
export * from './codes';
export * from './records';
export * from './numbering';
export * from './tables';
export * from './kots';
export * from './kotWriters';
export * from './kotMoves';
export * from './invoiceReopen';
export * from './waiters';
export * from './dashboard';
