// The host's message box and folder chooser.
import { invoke } from './invoke';

export type MessageKind = 'info' | 'warning' | 'error';

export const showMessage = (message: string, options: { title?: string; kind?: MessageKind } = {}): Promise<null> =>
  invoke<null>('plugin:dialog|message', { message, ...options });

/** The chosen folder's path, or null when the user cancels. */
export async function chooseFolder(): Promise<string | null> {
  const chosen = await invoke<string | null>('plugin:dialog|open', { options: { directory: true, multiple: false } });
  return typeof chosen === 'string' ? chosen : null;
}
