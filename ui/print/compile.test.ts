import { afterEach, describe, expect, it } from 'vitest';
import { InvokeError, setTransport, type InvokeArgs, type RawCall } from '../platform/invoke';
import { compileTypstPdf, compileTypstSvg } from './compile';

function fakeHost(answer: (cmd: string, args: InvokeArgs) => unknown) {
  const sent: { cmd: string; args: InvokeArgs }[] = [];
  setTransport({
    async call(cmd: string, args: InvokeArgs | RawCall) {
      sent.push({ cmd, args: args as InvokeArgs });
      const value = answer(cmd, args as InvokeArgs);
      if (value instanceof Error) throw value;
      return value instanceof Uint8Array ? { kind: 'bytes', value } : { kind: 'json', value };
    },
  });
  return sent;
}

afterEach(() => setTransport(null));

describe('document command wrappers', () => {
  it('send "{}" for empty or missing data and the text otherwise', async () => {
    const sent = fakeHost(() => '<svg/>');
    await compileTypstSvg('= A', '');
    await compileTypstSvg('= A');
    await compileTypstSvg('= A', null);
    await compileTypstSvg('= A', '{"items":[]}');
    expect(sent.map((s) => s.args)).toEqual([
      { source: '= A', data: '{}' },
      { source: '= A', data: '{}' },
      { source: '= A', data: '{}' },
      { source: '= A', data: '{"items":[]}' },
    ]);
    expect(sent.every((s) => s.cmd === 'compile_typst_svg')).toBe(true);
  });

  it('answer the PDF as the bytes the host sent and pass rejections on unchanged', async () => {
    fakeHost(() => Uint8Array.of(37, 80, 68, 70, 45, 255));
    const pdf = await compileTypstPdf('x', '{}');
    expect(pdf).toBeInstanceOf(Uint8Array);
    expect(Array.from(pdf)).toEqual([37, 80, 68, 70, 45, 255]);

    const text = 'Typst compilation failed:\n[SourceDiagnostic { severity: Error }]';
    fakeHost(() => new InvokeError(text));
    await expect(compileTypstPdf('x')).rejects.toThrow(text);
    await expect(compileTypstSvg('x')).rejects.toThrow(text);
  });
});
