// Rebuilds the stock register of every listed item from its vouchers, in one
// go, with a counter. Closes itself a second after it is done; while it runs
// neither its close button nor Escape closes it. A failure changes nothing
// and is shown, naming the item.
import { useEffect, useRef, useState } from 'react';
import { Alert, Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, Spinner } from '../frame/kit';
import { ReconcileFailed, reconcileItems, type ReconcileItem } from './stockReconcile';

export interface StockReconcileDialogProps {
  open: boolean;
  items: readonly ReconcileItem[];
  onClose: () => void;
  onDone?: () => void;
}

export const CLOSE_AFTER_DONE_MS = 1000;

type Phase = 'ready' | 'running' | 'done' | 'failed';

export function StockReconcileDialog({ open, items, onClose, onDone }: StockReconcileDialogProps) {
  const [phase, setPhase] = useState<Phase>('ready');
  const [counter, setCounter] = useState(0);
  const [failure, setFailure] = useState('');
  const running = phase === 'running';
  const closeRef = useRef(onClose);
  closeRef.current = onClose;

  useEffect(() => {
    if (open) {
      setPhase('ready');
      setCounter(0);
      setFailure('');
    }
  }, [open]);

  // While running, Escape is taken before the window's own handler (which would go back a page).
  useEffect(() => {
    if (!open || !running) return;
    const swallow = (e: KeyboardEvent) => {
      if (e.key === 'Escape') e.stopImmediatePropagation();
    };
    window.addEventListener('keydown', swallow, true);
    return () => window.removeEventListener('keydown', swallow, true);
  }, [open, running]);

  useEffect(() => {
    if (phase !== 'done') return;
    const timer = setTimeout(() => closeRef.current(), CLOSE_AFTER_DONE_MS);
    return () => clearTimeout(timer);
  }, [phase]);

  const start = async () => {
    setPhase('running');
    setFailure('');
    try {
      await reconcileItems(items, setCounter);
      setPhase('done');
      onDone?.();
    } catch (error) {
      // Nothing was changed, so no count of reconciled items may stand.
      setCounter(0);
      setFailure(`${error instanceof ReconcileFailed ? error.message : String(error)}. No stock figure was changed.`);
      setPhase('failed');
    }
  };

  const close = () => {
    if (!running) onClose();
  };
  const count = items.length;
  const percent = count === 0 ? 0 : Math.round((counter / count) * 100);

  return (
    <Modal isOpen={open} onClose={close} size="md" data-dialog="StockReconcileDialog">
      <ModalHeader onClose={close}>
        <ModalTitle>Stock Reconciliation</ModalTitle>
        <div className="pw-inv-note">
          {count} item{count === 1 ? '' : 's'} to reconcile
        </div>
      </ModalHeader>
      <ModalBody>
        {phase === 'ready' && <p className="pw-inv-reconcile-text">Recalculates inward, outward and closing stock for every item using its voucher trail.</p>}
        {phase !== 'ready' && (
          <div className="pw-inv-progress-block">
            {running && <div className="pw-inv-caption">Processing items...</div>}
            <div className="pw-inv-percent">{percent}%</div>
            <div className="pw-inv-bar" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
              <div className="pw-inv-bar-fill" style={{ width: `${percent}%` }} />
            </div>
            <div className="pw-inv-counter">
              {running && <Spinner />}
              <span>
                Reconciled {counter} of {count}
              </span>
            </div>
          </div>
        )}
        {failure && <Alert variant="error" message={failure} />}
      </ModalBody>
      <ModalFooter>
        {(phase === 'ready' || phase === 'failed') && (
          <Button variant="primary" onClick={() => void start()}>
            START RECONCILIATION
          </Button>
        )}
      </ModalFooter>
    </Modal>
  );
}
