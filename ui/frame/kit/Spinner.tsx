import { useShownAfter } from './useShownAfter';

/** The busy mark; it shows only once the work has run for a moment. */
export function Spinner({ size = 16 }: { size?: number }) {
  const shown = useShownAfter();
  return <span className={shown ? 'pw-spinner' : 'pw-spinner-space'} style={{ width: size, height: size }} aria-hidden="true" />;
}
