// "/kot/0/list": every ticket of the period.
import { kotHistorySource } from '../kotReports';
import { KotListReport } from './KotListReport';

const title = () => 'KOT History Explorer';

export function KotHistoryPage() {
  return <KotListReport page="KotHistoryPage" title={title} source={kotHistorySource} />;
}
