// Asks, wherever the user is, whether to close and start the downloaded
// installer. Mounted once at the interface's root.
import { ConfirmDialog } from '../kit';
import { useAppSelector, useAppStore } from '../store';
import { answerUpdateQuestion } from './updateSlice';

export function UpdateQuestion() {
  const store = useAppStore();
  const askingFor = useAppSelector((s) => s.update.askingFor);
  return (
    <ConfirmDialog
      isOpen={askingFor !== null}
      onClose={() => void answerUpdateQuestion(store, false)}
      onConfirm={() => void answerUpdateQuestion(store, true)}
      title="Install Update"
      message="The update has been downloaded. Close the application and start the installer now?"
      confirmText="Install"
      cancelText="Later"
    />
  );
}
