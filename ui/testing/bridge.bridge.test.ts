import { afterAll, describe, expect, it } from 'vitest';
import { invoke, setTransport } from '../platform/invoke';
import { BridgeTransport } from './bridgeTransport';

describe('headless bridge', () => {
  const bridge = new BridgeTransport();
  setTransport(bridge);
  afterAll(() => bridge.close());

  it('answers greet and rejects an unknown command', async () => {
    await expect(invoke('greet', { name: 'Asha' })).resolves.toBe("Hello, Asha! You've been greeted from the native side.");
    await expect(invoke('no_such_command')).rejects.toThrow('command no_such_command not found');
  });
});
