import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { invoke, setTransport } from '../platform/invoke';
import { BridgeTransport } from '../testing/bridgeTransport';
import { compileTypstPdf, compileTypstSvg, PREVIEW_REPLACED } from './compile';

const failed = 'Typst compilation failed:\n';
const oneError = (span: string, message: string) =>
  `${failed}[SourceDiagnostic { severity: Error, span: ${span}, message: "${message}", trace: [], hints: [] }]`;

describe('document commands through platewise-bridge', () => {
  const bridge = new BridgeTransport();
  setTransport(bridge);
  afterAll(() => bridge.close());

  it('answers a PDF and the SVG of every page', async () => {
    // Raw bytes, not a list of numbers in JSON.
    expect((await bridge.call('compile_typst', { source: '= KOT', data: '{}' })).kind).toBe('bytes');
    const pdf = await compileTypstPdf('= KOT 12\nTable 4 · 2 × Masala Dosa', '{"items":[]}');
    expect(new TextDecoder().decode(pdf.slice(0, 5))).toBe('%PDF-');

    const svg = await compileTypstSvg('= One\n#pagebreak()\nTwo\n#pagebreak()\nThree', '');
    expect(svg.startsWith('<svg ')).toBe(true);
    expect(svg.endsWith('</svg>')).toBe(true);
    expect(svg.split('</svg>\n<svg ').length).toBe(3);
    expect(svg.match(/<svg /g)?.length).toBe(3);
  });

  it('rejects a syntax error and an image read with the template\'s own places', async () => {
    const syntax = oneError('main.typ:2:10', 'unclosed delimiter');
    await expect(compileTypstPdf('Ticket\n#let h = [\n')).rejects.toThrow(syntax);
    await expect(compileTypstSvg('Ticket\n#let h = [\n')).rejects.toThrow(syntax);
    await expect(compileTypstSvg('Logo:\n#image("logo.png")')).rejects.toThrow(
      oneError('main.typ:2:8', 'file not found (searched at .)'),
    );
    await expect(compileTypstPdf('#import "@preview/cetz:0.1.0": *')).rejects.toThrow(
      oneError('main.typ:1:9', 'file not found (searched at .)'),
    );
  });

  it('gives the template an empty dictionary for absent, null, "{}" or invalid data', async () => {
    const source = '#if sys.inputs.data != (:) { panic(sys.inputs.data) }\nempty';
    await expect(invoke('compile_typst_svg', { source })).resolves.toMatch(/^<svg /);
    await expect(invoke('compile_typst_svg', { source, data: null })).resolves.toMatch(/^<svg /);
    await expect(invoke('compile_typst_svg', { source, data: '{}' })).resolves.toMatch(/^<svg /);
    await expect(invoke('compile_typst_svg', { source, data: '{"a":1} x' })).resolves.toMatch(/^<svg /);
    const d = 'sys.inputs.data';
    await expect(compileTypstSvg(`#panic((${d}.keys(), type(${d}.a), type(${d}.b)))`, '{"b":1,"a":2.0,"C":[]}')).rejects.toThrow(
      oneError('main.typ:1:7', 'panicked with: ((\\"C\\", \\"a\\", \\"b\\"), float, integer)'),
    );
  });
});

describe('a template that never ends', () => {
  const bridge = new BridgeTransport({ env: { PLATEWISE_TYPST_TIMEOUT: '1' } });
  afterAll(() => bridge.close());

  it('is stopped by the time limit and the bridge goes on answering', async () => {
    setTransport(bridge);
    const started = Date.now();
    await expect(compileTypstSvg('#for i in range(100000) { for j in range(100000) { } }')).rejects.toThrow(
      oneError('detached', 'the compilation was stopped after 1 second'),
    );
    // The loop would run for hours; a busy machine may still be slow to kill and reap.
    expect(Date.now() - started).toBeLessThan(15000);
    await expect(compileTypstSvg('after')).resolves.toMatch(/^<svg /);
  });
});

describe('the engine under a template that keeps growing', () => {
  // The engine's folders are made under this one, so its processes can be told apart by their command line.
  const scratch = mkdtempSync(path.join(tmpdir(), 'platewise-engine-'));
  const limitMb = 768;
  const bridge = new BridgeTransport({ env: { TMPDIR: scratch, PLATEWISE_TYPST_MEMORY_MB: String(limitMb) } });
  afterAll(async () => {
    await bridge.close();
    rmSync(scratch, { recursive: true, force: true });
  });

  /** The largest resident size (VmHWM, in bytes) of any engine of this bridge running now. */
  function enginePeak(): number {
    let peak = 0;
    for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
      try {
        if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(scratch)) continue;
        const hwm = /VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
        if (hwm) peak = Math.max(peak, Number(hwm[1]) * 1024);
      } catch {
        // ended while being read
      }
    }
    return peak;
  }

  it('fails with a compile error while the engine stays under its memory limit, and the next compile runs', async () => {
    setTransport(bridge);
    let peak = 0;
    const watch = setInterval(() => (peak = Math.max(peak, enginePeak())), 10);
    try {
      await expect(compileTypstSvg('#let xs = (1,)\n#for i in range(40) { xs = xs + xs }\n#xs.len()')).rejects.toThrow(
        oneError('detached', `the compilation was stopped when it needed more than its memory limit of ${limitMb} MB`),
      );
    } finally {
      clearInterval(watch);
    }
    expect(peak).toBeGreaterThan(0);
    expect(peak).toBeLessThanOrEqual(limitMb * 1024 * 1024);
    await expect(compileTypstSvg('after')).resolves.toMatch(/^<svg /);
  });
});

describe('a live preview replaced by a newer one', () => {
  const scratch = mkdtempSync(path.join(tmpdir(), 'platewise-preview-'));
  const bridge = new BridgeTransport({ env: { TMPDIR: scratch } });
  afterAll(async () => {
    await bridge.close();
    rmSync(scratch, { recursive: true, force: true });
  });

  const engines = () =>
    readdirSync('/proc')
      .filter((name) => /^\d+$/.test(name))
      .filter((pid) => {
        try {
          return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(scratch);
        } catch {
          return false;
        }
      }).length;

  it('stops the older engine at once, answers the newer, and leaves other previews alone', async () => {
    setTransport(bridge);
    const stuck = '#for i in range(100000) { for j in range(100000) { } }';
    const older = compileTypstSvg(stuck, '{}', 'designer');
    const elsewhere = compileTypstSvg('= Other', '{}', 'another');
    const started = Date.now();
    await new Promise((r) => setTimeout(r, 300));
    expect(engines()).toBeGreaterThanOrEqual(1);
    const newer = compileTypstSvg('= Newer', '{}', 'designer');
    await expect(older).rejects.toThrow(PREVIEW_REPLACED);
    // Long before the engine's own time limit (20 seconds) would have ended it.
    expect(Date.now() - started).toBeLessThan(5000);
    await expect(newer).resolves.toMatch(/^<svg /);
    await expect(elsewhere).resolves.toMatch(/^<svg /);
    expect(engines()).toBe(0);
    // Without a preview name calls never stop each other.
    const [a, b] = await Promise.all([compileTypstSvg('= A'), compileTypstSvg('= B')]);
    expect(a).toMatch(/^<svg /);
    expect(b).toMatch(/^<svg /);
  });
});
