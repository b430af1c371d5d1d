import { useShownAfter } from './useShownAfter';

/** The spinning ring itself, at once. */
export function SpinnerRing({ size = 16 }: { size?: number }) {
  return <span className="pw-spinner" style={{ width: size, height: size }} aria-hidden="true" />;
}

/** The busy mark; it shows only once the work has run for a moment. */
export function Spinner({ size = 16 }: { size?: number }) {
  const shown = useShownAfter();
  return shown ? <SpinnerRing size={size} /> : <span className="pw-spinner-space" style={{ width: size, height: size }} aria-hidden="true" />;
}
