// The voucher core: the one place that writes voucher headers, lines, stock
// moves and posting rows. Pages use these and nothing else to reach the
// voucher tables; the opening comment of each module lists its contracts.
export * from './records';
export * from '../accounts/voucherTypes';
export * from './setup';
export * from './voucherLine';
export * from './totals';
export * from './numbering';
export * from './newVoucher';
export * from './voucherStore';
export * from './stockMoves';
export * from '../accounts/ledgerPosting';
export * from './voucherPostings';
export * from './voucherActions';
export * from './voucherContext';
export * from './VoucherProvider';
