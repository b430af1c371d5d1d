// Asks before a line comes off a voucher: 'Remove "TEA" from this purchase?'.
// It stays open while the removal runs and, when it fails, with the reason.
import { text } from '../../db/values';
import { Alert, ConfirmDialog } from '../../frame/kit';
import type { CostLines } from './useCostLines';

export function RemoveLineDialog({ lines, from }: { lines: CostLines; from: string }) {
  const line = lines.removing;
  return (
    <ConfirmDialog
      isOpen={line !== null}
      onClose={lines.cancelRemove}
      title="DELETE ITEM"
      message={
        <>
          {`Remove "${text(line?.item_name)}" from this ${from}?`}
          {lines.removeError !== '' && <Alert variant="error" message={lines.removeError} />}
        </>
      }
      confirmText="Delete"
      variant="danger"
      isLoading={lines.removeBusy}
      onConfirm={() => void lines.confirmRemove()}
    />
  );
}
