// Leaving a ticket page for the floor: one step back when the page was
// reached from inside the application, else the dashboard itself (the page
// may be the first entry of the history, where a step back goes nowhere).
import { addressHistory } from '../../frame/addressHistory';
import { goBack } from '../../frame/navigation';

export const FLOOR_PATH = '/app/home/01';

export function backToFloor(navigate: (path: string, options?: { replace?: boolean }) => unknown): void {
  const idx = addressHistory().index;
  if (idx !== null && idx > 0) goBack();
  else navigate(FLOOR_PATH, { replace: true });
}
