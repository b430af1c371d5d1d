// The receipts report's figures for one bill, as the sales page shows them.
export { dueOf, receivedOf } from '../../vouchers/settledAmounts';
