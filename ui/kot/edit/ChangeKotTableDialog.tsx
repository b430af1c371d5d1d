// Moves one ticket to another live table (occupied and invoiced tables are
// offered too); both tables are refreshed, then the floor opens again.
import { useEffect, useState } from 'react';
import { Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import { moveKotToTable } from '../kotMoves';
import type { KotHeader, TableRecord } from '../records';
import { listActiveTables } from '../tables';
import { TableChoiceList } from './TableChoiceList';

export interface ChangeKotTableDialogProps {
  isOpen: boolean;
  kot: Pick<KotHeader, 'id'>;
  table: TableRecord | null;
  onClose: () => void;
}

export function ChangeKotTableDialog({ isOpen, kot, table, onClose }: ChangeKotTableDialogProps) {
  const navigate = useNavigate();
  const [tables, setTables] = useState<TableRecord[]>([]);
  const [chosen, setChosen] = useState(-1);
  const [busy, setBusy] = useState(false);
  const currentId = table?.id ?? '';

  useEffect(() => {
    if (!isOpen) return;
    let live = true;
    setChosen(-1);
    listActiveTables()
      .then((rows) => live && setTables(rows.filter((t) => t.id !== currentId)))
      .catch((error: unknown) => console.error({ err: 'Error in listing tables', error }));
    return () => {
      live = false;
    };
  }, [isOpen, currentId]);

  const move = async () => {
    const target = tables[chosen];
    if (!target || !table || busy) return;
    setBusy(true);
    const rows = await moveKotToTable(kot, { ...table }, { ...target });
    setBusy(false);
    if (rows > 0) void navigate('/');
  };

  return (
    <Modal isOpen={isOpen} onClose={onClose} size="md" closeOnOutsideClick data-dialog="ChangeKotTableDialog">
      <ModalHeader onClose={onClose}>
        <ModalTitle>CHANGE TABLE</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <TableChoiceList tables={tables} chosen={chosen} onChoose={setChosen} emptyText="No other tables available" />
      </ModalBody>
      <ModalFooter>
        <Button variant="primary" fullWidth name="change-table" disabled={chosen < 0 || !table} isLoading={busy} onClick={() => void move()}>
          CHANGE TABLE
        </Button>
      </ModalFooter>
    </Modal>
  );
}
