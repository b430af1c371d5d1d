// Speed of printing a ten-line kitchen ticket: from `printTemplate` to the
// job accepted by CUPS (lp has handed it to the scheduler), through the real
// host services (headless bridge) into the test PDF queue that
// scripts/test.sh sets up. Prints the median of several runs and the share
// spent compiling; checks results only.
//
//   source scripts/cups-test-queue.sh && start_cups_pdf_queue   # or: bash scripts/test.sh
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge \
//     npx vitest run --config bench/vitest.bench.config.ts bench/print.bench.ts

import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, expect, it } from 'vitest';
import { setTransport, type InvokeArgs, type InvokeReply, type RawCall, type Transport } from '../platform/invoke';
import { printTemplate } from '../print/printTemplate';
import { saveTemplate } from '../print/templateStore';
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

it.skipIf(!pdfOut)('printTemplate of a ten-line ticket to the job accepted by CUPS', async () => {
  const timing = new TimingTransport(bridge);
  setTransport(timing);
  const templates = path.join(repoRoot, 'templates');
  const sample = JSON.parse(readFileSync(path.join(templates, 'kot.json'), 'utf8')) as Record<string, unknown>;
  const { company, ...record } = sample;
  expect((record.items as unknown[]).length).toBe(10);
  installMemoryStorage();
  saveLocal(StorageKeys.APP_COMPANY, company);
  await saveTemplate('kot.typ', readFileSync(path.join(templates, 'kot.typ'), 'utf8'));

  const before = readdirSync(pdfOut as string).length;
  const totals: number[] = [];
  const compiles: number[] = [];
  const submits: number[] = [];
  const shares: number[] = [];
  for (let run = 0; run < WARMUP + RUNS; ++run) {
    timing.spent.clear();
    const start = performance.now();
    const reply = await printTemplate({ templateFile: 'kot.typ', data: record });
    const total = performance.now() - start;
    expect(reply.message).toBe('Print job submitted');
    if (run < WARMUP) continue;
    const compile = timing.spent.get('compile_typst') ?? 0;
    totals.push(total);
    compiles.push(compile);
    submits.push(timing.spent.get('plugin:printer|print_pdf_data') ?? 0);
    shares.push(compile / total);
  }

  // Every job reaches the queue's output folder.
  const deadline = Date.now() + 60_000;
  while (readdirSync(pdfOut as string).length < before + WARMUP + RUNS && Date.now() < deadline) await new Promise((r) => setTimeout(r, 250));
  expect(readdirSync(pdfOut as string).length).toBe(before + WARMUP + RUNS);

  const ms = (v: number) => `${v.toFixed(1)} ms`;
  console.log(
    [
      `printTemplate (ten-line kot.typ) to job accepted by CUPS, median of ${RUNS} runs:`,
      `  total            ${ms(median(totals))}   (min ${ms(Math.min(...totals))}, max ${ms(Math.max(...totals))})`,
      `  compile_typst    ${ms(median(compiles))}   share of total ${(median(shares) * 100).toFixed(0)} %`,
      `  print_pdf_data   ${ms(median(submits))}   (Base64 over the bridge, temporary file, lp)`,
      `  the rest         ${ms(median(totals) - median(compiles) - median(submits))}   (company profile, template read, settings)`,
    ].join('\n'),
  );
});
