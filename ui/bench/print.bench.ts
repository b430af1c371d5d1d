// Speed of printing a ten-line kitchen ticket: from `printTemplate` to the
// job accepted by CUPS (lp has handed it to the scheduler), through the real
// host services (headless bridge) into the test PDF queue that
// scripts/test.sh sets up; beside it the same printout made in two calls,
// with the PDF brought to the page and sent back. Prints medians of several
// runs; checks results only.
//
//   source scripts/cups-test-queue.sh && start_cups_pdf_queue   # or: bash scripts/test.sh
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge \
//     npx vitest run --config bench/vitest.bench.config.ts bench/print.bench.ts

import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, expect, it } from 'vitest';
import { setTransport, type InvokeArgs, type InvokeReply, type RawCall, type Transport } from '../platform/invoke';
import { compileTypstPdf } from '../print/compile';
import { printFile } from '../print/printFile';
import { printTemplate, withCompany } from '../print/printTemplate';
import { saveTemplate, toDataJson } from '../print/templateStore';
import { installMemoryStorage } from '../session/memoryStorage';
import { saveLocal, StorageKeys } from '../session/storage';
import { BridgeTransport, repoRoot } from '../testing/bridgeTransport';

const RUNS = Number(process.env.PW_BENCH_RUNS ?? 15);
const WARMUP = 2;
const pdfOut = process.env.PLATEWISE_CUPS_PDF_OUT;

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

/** Passes calls on and notes how long each command took. */
class TimingTransport implements Transport {
  readonly spent = new Map<string, number>();
  constructor(private readonly inner: Transport) {}
  async call(cmd: string, args: InvokeArgs | RawCall): Promise<InvokeReply> {
    const start = performance.now();
    try {
      return await this.inner.call(cmd, args);
    } finally {
      this.spent.set(cmd, (this.spent.get(cmd) ?? 0) + performance.now() - start);
    }
  }
}

const bridge = new BridgeTransport();
afterAll(() => bridge.close());

it.skipIf(!pdfOut)('printTemplate of a ten-line ticket to the job accepted by CUPS, in one call and in two', async () => {
  const timing = new TimingTransport(bridge);
  setTransport(timing);
  const templates = path.join(repoRoot, 'templates');
  const sample = JSON.parse(readFileSync(path.join(templates, 'kot.json'), 'utf8')) as Record<string, unknown>;
  const { company, ...record } = sample;
  expect((record.items as unknown[]).length).toBe(10);
  installMemoryStorage();
  saveLocal(StorageKeys.APP_COMPANY, company);
  const source = readFileSync(path.join(templates, 'kot.typ'), 'utf8');
  await saveTemplate('kot.typ', source);
  const document = toDataJson(withCompany(record, company));

  const before = readdirSync(pdfOut as string).length;
  const oneCall: number[] = [];
  const inHost: number[] = [];
  const twoCalls: number[] = [];
  const compiles: number[] = [];
  const submits: number[] = [];
  for (let run = 0; run < WARMUP + RUNS; ++run) {
    timing.spent.clear();
    let start = performance.now();
    expect((await printTemplate({ templateFile: 'kot.typ', data: record })).message).toBe('Print job submitted');
    const one = performance.now() - start;
    const host = timing.spent.get('print_typst') ?? 0;
    // The same printout with the PDF brought to the page and sent back.
    timing.spent.clear();
    start = performance.now();
    const pdf = await compileTypstPdf(source, document);
    expect((await printFile({ file: pdf, print_setting: { repeat: 1, scale: 'noscale' } })).message).toBe('Print job submitted');
    const two = performance.now() - start;
    if (run < WARMUP) continue;
    oneCall.push(one);
    inHost.push(host);
    twoCalls.push(two);
    compiles.push(timing.spent.get('compile_typst') ?? 0);
    submits.push(timing.spent.get('plugin:printer|print_pdf_data') ?? 0);
  }

  // Every job reaches the queue's output folder.
  const jobs = 2 * (WARMUP + RUNS);
  const deadline = Date.now() + 60_000;
  while (readdirSync(pdfOut as string).length < before + jobs && Date.now() < deadline) await new Promise((r) => setTimeout(r, 250));
  expect(readdirSync(pdfOut as string).length).toBe(before + jobs);

  const ms = (v: number) => `${v.toFixed(1)} ms`;
  console.log(
    [
      `printTemplate (ten-line kot.typ) to job accepted by CUPS, median of ${RUNS} runs:`,
      `  one call (print_typst: compiled and printed in the host)   ${ms(median(oneCall))}   (min ${ms(Math.min(...oneCall))}, max ${ms(Math.max(...oneCall))})`,
      `    of which print_typst                                      ${ms(median(inHost))}`,
      `    the rest (company profile, template read, settings)       ${ms(median(oneCall) - median(inHost))}`,
      `  two calls (compile_typst bytes out, print_pdf_data Base64 in) ${ms(median(twoCalls))}`,
      `    compile_typst ${ms(median(compiles))}, print_pdf_data ${ms(median(submits))}`,
    ].join('\n'),
  );
});
