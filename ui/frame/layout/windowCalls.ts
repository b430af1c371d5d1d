// Window commands of the title bar, until the platform layer's wrappers land.
import { invoke } from '../../platform/invoke';

const label = 'main';

export const maximizeWindow = () => invoke<null>('plugin:window|maximize', { label });
export const minimizeWindow = () => invoke<null>('plugin:window|minimize', { label });
export const closeWindow = () => invoke<null>('plugin:window|close', { label });
export const isMaximized = async () => Boolean(await invoke<boolean>('plugin:window|is_maximized', { label }));

/** A centred 1024 x 600 window; the size is set before centring so the centre is right. */
export async function restoreWindow(): Promise<void> {
  await invoke('plugin:window|set_size', { label, value: { Logical: { width: 1024, height: 600 } } });
  await invoke('plugin:window|center', { label });
}
