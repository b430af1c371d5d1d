// A ticket line as the order page hands it to insertKot, which gives it its
// id, ticket and table.
import { blankKotItem, type KotLine } from '../records';

export const kotLine = (priceId: string, qnty: number, price: number, name = priceId): KotLine => ({
  ...blankKotItem(),
  item_id: `I-${priceId}`,
  price_id: priceId,
  item_name: name,
  qnty_billed: qnty,
  unit: 'PCS',
  price,
  amount: qnty * price,
});
