// One voucher of a production and consumption pair: the live voucher of its
// type with the pair's id, or a new one carrying that id, stored and
// numbered in its own series with its first line. Lines are picked, costed,
// changed and removed as on a purchase.
import { useEffect } from 'react';
import { formatAmount } from '../../db/formats';
import { num, text } from '../../db/values';
import { PackageIcon } from '../../frame/icons';
import { Alert } from '../../frame/kit';
import { CostLineEditor } from '../costLines/CostLineEditor';
import { RemoveLineDialog } from '../costLines/RemoveLineDialog';
import { StockItemPicker } from '../costLines/StockItemPicker';
import { useCostLines } from '../costLines/useCostLines';
import type { VoucherMaster } from '../records';
import { useVoucher } from '../VoucherProvider';
import { StockLineTable } from './StockLineTable';

export interface StockVoucherPanelProps {
  pid: string;
  type: number;
  name: string;
  accent: 'green' | 'orange';
  placeholder: string;
}

export const EMPTY_PANEL_TEXT = 'No items added yet. Search and pick an item above.';

/** "#2025-26/3 • 2 items", "(NEW) • 0 items". */
export function panelSubtitle(master: Pick<VoucherMaster, 'sl_no' | 'vch_no'>, count: number): string {
  const number = num(master.sl_no) > 0 && text(master.vch_no) !== '' ? `#${text(master.vch_no)}` : '(NEW)';
  return `${number} \u00a0•\u00a0 ${count} ${count === 1 ? 'item' : 'items'}`;
}

export function StockVoucherPanel({ pid, type, name, accent, placeholder }: StockVoucherPanelProps) {
  const { master, items, readOnly, loadFailed, error, context: v } = useVoucher();
  const lines = useCostLines(v);
  const locked = readOnly || loadFailed;

  useEffect(() => {
    void v.initWithPid(pid, type);
  }, [v, pid, type]);

  return (
    <section className={`pw-stk-panel pw-stk-${accent}`} data-part="StockVoucherPanel" data-type={type}>
      <div className="pw-stk-panel-head">
        <h2 className="pw-stk-panel-title">{name}</h2>
        <span className="pw-stk-panel-sub">{panelSubtitle(master, items.length)}</span>
      </div>
      <StockItemPicker placeholder={placeholder} disabled={locked} onPick={lines.pick} />
      {lines.source && <CostLineEditor source={lines.source} busy={lines.busy} error={lines.error} onSave={(e) => void lines.save(e)} onClose={lines.close} />}
      {error !== '' && !lines.source && <Alert variant="error" message={error} />}
      {items.length === 0 && !lines.source ? (
        <div className="pw-stk-empty">
          <PackageIcon size={32} />
          <span>{EMPTY_PANEL_TEXT}</span>
        </div>
      ) : (
        <div className="pw-vch-lines">
          <StockLineTable items={items} disabled={locked} onEdit={lines.edit} onRemove={lines.askRemove} />
        </div>
      )}
      <div className="pw-stk-panel-foot">
        <span>ITEMS : {items.length}</span>
        <span data-field="grand_total">TOTAL : {formatAmount(master.grand_total)}</span>
      </div>
      <RemoveLineDialog lines={lines} from={name.toLowerCase()} />
    </section>
  );
}
