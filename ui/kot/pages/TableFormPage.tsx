// The dining-table form: a new table for the id "n", else the table of the
// route id. Names and types are stored upper-case.
import { useEffect, useState, type FormEvent } from 'react';
import { ArmchairIcon } from '../../frame/icons';
import { Button, Checkbox, PageHeader, TextField, focusNavHandler } from '../../frame/kit';
import { useLeaveTo, useParams } from '../../frame/navigation';
import { blankTable, text, type TableRecord } from '../records';
import { addTable, getTable, updateTable } from '../tables';
import './kot.css';

/** The record a save writes, or null while there is no name (blanks alone are no name). */
export function tableToSave(table: TableRecord): TableRecord | null {
  if (text(table.table_name).trim() === '') return null;
  return { ...table, table_name: text(table.table_name).toUpperCase(), table_type: text(table.table_type).toUpperCase() };
}

export function TableFormPage() {
  const { id = 'n' } = useParams<'id'>();
  const [table, setTable] = useState<TableRecord>(blankTable);
  const [saving, setSaving] = useState(false);
  const leave = useLeaveTo('/rtbl/0/list');

  useEffect(() => {
    let live = true;
    setTable(blankTable());
    void getTable(id)
      .then((row) => live && row && setTable(row))
      .catch((error: unknown) => console.error({ err: 'Error in reading a table', error }));
    return () => {
      live = false;
    };
  }, [id]);

  const change = (field: keyof TableRecord, value: string) => setTable((t) => ({ ...t, [field]: value }));

  async function save(event?: FormEvent) {
    event?.preventDefault();
    const record = tableToSave(table);
    if (!record || saving) return;
    setSaving(true);
    try {
      const written = id.length > 1 ? await updateTable(id, record) : await addTable(record);
      if (written > 0) leave();
    } finally {
      setSaving(false);
    }
  }

  return (
    <div className="pw-kot-page" data-page="TableFormPage">
      <PageHeader icon={ArmchairIcon} breadcrumb="Restaurant / Tables" title="Table Master" />
      <div className="pw-kot-form-holder">
        <form className="pw-kot-form" onSubmit={(e) => void save(e)} onKeyDown={focusNavHandler}>
          <TextField
            label="Table Name"
            name="table_name"
            className="pw-kot-upper"
            tabIndex={1}
            autoFocus
            value={text(table.table_name)}
            onChange={(e) => change('table_name', e.target.value)}
            fullWidth
          />
          <TextField
            label="Type/Category"
            name="table_type"
            className="pw-kot-upper"
            tabIndex={2}
            value={text(table.table_type)}
            onChange={(e) => change('table_type', e.target.value)}
            fullWidth
          />
          <Checkbox label="Active" name="is_active" checked={table.is_active === 'Y'} onChange={(e) => change('is_active', e.target.checked ? 'Y' : 'N')} />
          <div className="pw-kot-form-actions">
            <Button type="submit" size="md" isLoading={saving}>
              SAVE
            </Button>
          </div>
        </form>
      </div>
    </div>
  );
}
