// One headless bridge for a whole test file: every command goes to it, the
// data layer's console narration is kept out of the run, and the bridge is
// closed when the file's tests are done.
import { afterAll, beforeAll, vi } from 'vitest';
import { setTransport } from '../platform/invoke';
import { BridgeTransport, type BridgeOptions } from './bridgeTransport';

export function useQuietBridge(options: BridgeOptions = {}): BridgeTransport {
  const bridge = new BridgeTransport(options);
  beforeAll(() => {
    setTransport(bridge);
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
  });
  afterAll(() => bridge.close());
  return bridge;
}
