// "/kot/0/items": what the period's tickets sold, item by item.
import { summariseKotItems } from '../kotReports';
import { ItemTotalsReport } from './ItemTotalsReport';

const BY_NAME = ['item_name'] as const;

export function KotItemSummaryPage() {
  return <ItemTotalsReport page="KotItemSummaryPage" title="KOT Item-wise Summary" read={summariseKotItems} searchFields={BY_NAME} totalsOfAllRows />;
}
