// The window commands the interface sends to the one window, "main".
import { invoke } from './invoke';

const label = 'main';

export const maximizeWindow = (): Promise<null> => invoke<null>('plugin:window|maximize', { label });
export const minimizeWindow = (): Promise<null> => invoke<null>('plugin:window|minimize', { label });
export const closeWindow = (): Promise<null> => invoke<null>('plugin:window|close', { label });
export const isMaximized = async (): Promise<boolean> => (await invoke<boolean>('plugin:window|is_maximized', { label })) === true;

/**
 * A centred window of 1024 x 600 logical pixels. Centring waits for the new
 * size, or the window would be centred at its old size.
 */
export async function restoreWindow(): Promise<void> {
  await invoke<null>('plugin:window|set_size', { label, value: { Logical: { width: 1024, height: 600 } } });
  await invoke<null>('plugin:window|center', { label });
}

/** The title bar's maximise button: restore a maximised window, else maximise it. */
export async function toggleMaximizeWindow(): Promise<void> {
  if (await isMaximized()) await restoreWindow();
  else await maximizeWindow();
}
