// Adds or edits a group or a category. The status line starts empty each
// time the dialog opens, so an earlier save's message is never shown as news
// about the row just opened; while open it keeps the last save's message.
import { useCallback, useEffect, useRef, useState } from 'react';
import { Alert, Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, Select, TextField, focusNavHandler } from '../frame/kit';
import { getCategory, insertCategory, isGroup, listCategoryGroups, updateCategory } from './categories';
import { categoryToWrite, groupToWrite } from './categoryChecks';
import { blankCategory, text, type CategoryRecord } from './records';

export interface CategoryDialogProps {
  open: boolean;
  setOpen: (open: boolean) => void;
  afterSave?: (record: CategoryRecord) => void;
  id?: string | null;
}

export const UNREADABLE_MESSAGE = 'This category could not be read, so it was not saved. Close the dialog and open it again.';

type Status = { message: string; error: boolean } | null;

export function CategoryDialog({ open, setOpen, afterSave, id }: CategoryDialogProps) {
  const [choices, setChoices] = useState<CategoryRecord[]>([]);
  const [selected, setSelected] = useState('');
  const [form, setForm] = useState<'category' | 'group'>('category');
  const [category, setCategory] = useState<CategoryRecord>(blankCategory);
  const [group, setGroup] = useState<CategoryRecord>(blankCategory);
  const [status, setStatus] = useState<Status>(null);
  const [busy, setBusy] = useState(false);
  // Opened on an id whose row could not be read: the form holds a blank
  // record, and an update would write that blank over the stored row.
  const [unreadable, setUnreadable] = useState(false);
  const loads = useRef(0);

  const load = useCallback(async () => {
    const turn = ++loads.current;
    const groups = await listCategoryGroups();
    let row: CategoryRecord | null = null;
    if (id) {
      try {
        row = await getCategory(id);
      } catch (error) {
        console.error({ err: 'Error in reading category', error });
      }
    }
    if (turn !== loads.current) return;
    setChoices(groups);
    setSelected(text(groups[0]?.id));
    setUnreadable(Boolean(id) && !row);
    if (row && isGroup(row)) {
      setGroup(row);
      setForm('group');
    } else if (row) {
      setCategory(row);
      if (groups.some((g) => g.id === row.p_id)) setSelected(text(row.p_id));
      setForm('category');
    } else {
      setCategory(blankCategory());
      setGroup(blankCategory());
      setForm('category');
    }
  }, [id]);

  useEffect(() => {
    if (!open) return;
    setStatus(null);
    void load();
  }, [open, load]);

  const close = () => setOpen(false);

  const saveGroup = async () => {
    const checked = groupToWrite(group);
    if ('error' in checked) return setStatus({ message: checked.error, error: true });
    const record = checked.record;
    const editing = Boolean(id) && text(group.id) === id;
    const changed = editing ? await updateCategory(text(id), record) : await insertCategory(record);
    if (changed <= 0) return;
    if (editing) {
      setStatus({ message: 'Group updated successfully', error: false });
      close();
      afterSave?.(record);
      return;
    }
    setStatus({ message: 'Group created successfully', error: false });
    setGroup(blankCategory());
    await load();
  };

  const saveCategory = async () => {
    if (unreadable) return setStatus({ message: UNREADABLE_MESSAGE, error: true });
    const checked = categoryToWrite(category, choices.find((c) => c.id === selected));
    if ('error' in checked) return setStatus({ message: checked.error, error: true });
    const record = checked.record;
    const changed = id ? await updateCategory(id, record) : await insertCategory(record);
    if (changed <= 0) return;
    setStatus({ message: id ? 'Category updated successfully' : 'Category created successfully', error: false });
    close();
    afterSave?.(record);
  };

  const save = async () => {
    setBusy(true);
    try {
      await (form === 'group' ? saveGroup() : saveCategory());
    } finally {
      setBusy(false);
    }
  };

  const statusLine = status && <Alert variant={status.error ? 'error' : 'success'} message={status.message} />;

  return (
    <Modal isOpen={open} onClose={close} size="md" onKeyDown={focusNavHandler} data-dialog="CategoryDialog">
      <ModalHeader onClose={close}>
        <ModalTitle>CATEGORY</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <div className="pw-inv-dialog-fields">
          {form === 'category' ? (
            <>
              <Select
                label="Group"
                fullWidth
                tabIndex={1}
                value={selected}
                onChange={(e) => setSelected(e.target.value)}
                options={choices.map((c) => ({ value: text(c.id), label: text(c.cat_name) }))}
                showAddButton
                addButtonLabel="Add group"
                onAddClick={() => {
                  setGroup(blankCategory());
                  setForm('group');
                }}
              />
              <TextField label="Category Name" fullWidth tabIndex={2} value={text(category.cat_name)} onChange={(e) => setCategory({ ...category, cat_name: e.target.value })} />
              <TextField label="Category Description" fullWidth tabIndex={3} value={text(category.cat_desc)} onChange={(e) => setCategory({ ...category, cat_desc: e.target.value })} />
            </>
          ) : (
            <>
              <TextField label="Group Name" fullWidth tabIndex={1} value={text(group.cat_name)} onChange={(e) => setGroup({ ...group, cat_name: e.target.value })} />
              <TextField label="Group Description" fullWidth tabIndex={2} value={text(group.cat_desc)} onChange={(e) => setGroup({ ...group, cat_desc: e.target.value })} />
            </>
          )}
          {statusLine}
        </div>
      </ModalBody>
      <ModalFooter>
        <Button variant="primary" isLoading={busy} onClick={() => void save()}>
          SAVE
        </Button>
      </ModalFooter>
    </Modal>
  );
}
