// A transport that passes every call to the bridge and counts the bytes of
// JSON the answers to SELECTs carry back: what a read costs in crossing.
import type { InvokeArgs, RawCall, Transport } from '../platform/invoke';

export class CountingTransport implements Transport {
  bytes = 0;
  constructor(private readonly inner: Transport) {}
  async call(cmd: string, args: InvokeArgs | RawCall) {
    const reply = await this.inner.call(cmd, args);
    if (cmd === 'plugin:sql|select' && reply.kind === 'json') this.bytes += JSON.stringify(reply.value).length;
    return reply;
  }
}
