// The change-table and merge-table pages: choose a table and move every
// pending ticket of this one onto it.
import { useEffect, useState } from 'react';
import { Button } from '../../frame/kit';
import { goBack, useNavigate, useParams } from '../../frame/navigation';
import { moveTableKots } from '../kotMoves';
import type { TableRecord } from '../records';
import { getTable, listOccupiedTables, listVacantTables } from '../tables';
import { TableChoiceList } from './TableChoiceList';
import './edit.css';

interface MoveTablePageProps {
  title: string;
  page: string;
  candidates: (sourceId: string) => Promise<TableRecord[]>;
  /** Where to go once the tickets are moved. */
  after: (target: TableRecord) => void;
}

function MoveTablePage({ title, page, candidates, after }: MoveTablePageProps) {
  const { tid = '' } = useParams<'tid'>();
  const [tables, setTables] = useState<TableRecord[]>([]);
  const [chosen, setChosen] = useState(-1);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    let live = true;
    setChosen(-1);
    candidates(tid)
      .then((rows) => live && setTables(rows))
      .catch((error: unknown) => console.error({ err: 'Error in listing tables', error }));
    return () => {
      live = false;
    };
  }, [tid, candidates]);

  const move = async () => {
    const target = tables[chosen];
    if (!target || busy) return;
    setBusy(true);
    try {
      const source = await getTable(tid);
      if (!source) return;
      if ((await moveTableKots(source, { ...target })) > 1) after(target);
    } catch (error) {
      console.error({ err: 'Error in moving the tickets of a table', error });
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="pw-page pw-move-page" data-page={page}>
      <div className="pw-move-panel">
        <div className="pw-move-head">
          <h1 className="pw-move-title">{title}</h1>
          <button type="button" className="pw-move-close" aria-label="Close" title="Close" onClick={goBack}>
            ✕
          </button>
        </div>
        <TableChoiceList tables={tables} chosen={chosen} onChoose={setChosen} emptyText="No tables available" />
        <Button variant="primary" size="md" fullWidth name="move" disabled={chosen < 0} isLoading={busy} onClick={() => void move()}>
          CHANGE &amp; MOVE KOT
        </Button>
      </div>
    </div>
  );
}

const vacantTables = () => listVacantTables();
const otherOccupiedTables = async (sourceId: string) => (await listOccupiedTables()).filter((t) => t.id !== sourceId);

export function ChangeTablePage() {
  return <MoveTablePage title="CHANGE TABLE" page="ChangeTablePage" candidates={vacantTables} after={() => goBack()} />;
}

export function MergeTablePage() {
  const navigate = useNavigate();
  return (
    <MoveTablePage
      title="MERGE TABLE"
      page="MergeTablePage"
      candidates={otherOccupiedTables}
      after={(target) => void navigate(`/kot/${encodeURIComponent(target.id)}/pending`)}
    />
  );
}
