// The soft delete behind a list's confirm dialog: `ask` opens it for a row,
// confirming removes the row and reloads the list; the dialog stays open,
// busy, until both are done, and cannot be closed meanwhile.
import { useState } from 'react';

export function useDeleteConfirm(remove: (id: string) => Promise<unknown>, afterDelete: () => Promise<void>) {
  const [toDelete, setToDelete] = useState<string | null>(null);
  const [deleting, setDeleting] = useState(false);

  const confirm = async () => {
    if (toDelete === null) return;
    setDeleting(true);
    try {
      await remove(toDelete);
      await afterDelete();
    } finally {
      setDeleting(false);
      setToDelete(null);
    }
  };

  return {
    ask: setToDelete,
    /** The confirm dialog's props, but for its title and message. */
    dialog: {
      isOpen: toDelete !== null,
      onClose: () => !deleting && setToDelete(null),
      confirmText: 'Delete',
      variant: 'danger',
      isLoading: deleting,
      onConfirm: () => void confirm(),
    },
  };
}
