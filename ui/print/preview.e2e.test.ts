// The preview's pages in the real window: each template compiled to SVG by
// the host and shown as images (the way PrintPreviewDialog shows them), one
// sheet per page, every image decoded by the web view.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { repoRoot } from '../testing/bridgeTransport';
import { startApp, stopDisplay, type App } from '../testing/e2e';
import { splitSvgPages } from './svgPages';

let app: App;

beforeAll(async () => {
  app = await startApp();
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

const template = (name: string) => readFileSync(path.join(repoRoot, 'templates', `${name}.typ`), 'utf8');
const sample = (name: string) => readFileSync(path.join(repoRoot, 'templates', `${name}.json`), 'utf8');

interface Shown {
  pages: number;
  decoded: number;
  widths: number[];
}

/** Shows the pages as images in a preview area and reports how many the web view decoded. */
async function showPages(pages: string[]): Promise<Shown> {
  return app.executeAsyncScript<Shown>(
    `const [pages, done] = arguments;
     document.getElementById('print-preview')?.remove();
     const area = document.createElement('div');
     area.id = 'print-preview';
     area.style.cssText = 'position:fixed;inset:0;overflow:auto;background:#eee;z-index:9999;padding:8px';
     document.body.appendChild(area);
     const toBase64 = (text) => { const b = new TextEncoder().encode(text); let s = ''; for (let i = 0; i < b.length; i += 32768) s += String.fromCharCode(...b.subarray(i, i + 32768)); return btoa(s); };
     const images = pages.map((svg) => { const img = new Image(); img.src = 'data:image/svg+xml;base64,' + toBase64(svg); img.style.cssText = 'display:block;margin:14px auto;max-width:100%;background:#fff;box-shadow:0 1px 4px rgba(0,0,0,.12)'; area.appendChild(img); return img; });
     Promise.allSettled(images.map((img) => img.decode())).then((r) => done({ pages: pages.length, decoded: r.filter((x) => x.status === 'fulfilled').length, widths: images.map((img) => img.naturalWidth) }));`,
    [pages],
  );
}

describe('print preview pages in the window', () => {
  it.each(['kot', 'invoice', 'list_of_items', 'closing_stock'])('shows %s.typ with its sample data as page images', async (name) => {
    const answer = await app.invoke<string>('compile_typst_svg', { source: template(name), data: sample(name) });
    expect(answer.error).toBeUndefined();
    const pages = splitSvgPages(answer.value as string);
    expect(pages.length).toBeGreaterThanOrEqual(1);
    const shown = await showPages(pages);
    expect(shown).toMatchObject({ pages: pages.length, decoded: pages.length });
    expect(shown.widths.every((w) => w > 100)).toBe(true);
    if (process.env.PLATEWISE_PREVIEW_SHOT) await app.screenshot(`${process.env.PLATEWISE_PREVIEW_SHOT}-${name}.png`);
  });

  it('shows a document of two pages as two sheets', async () => {
    const answer = await app.invoke<string>('compile_typst_svg', { source: '= One\n#pagebreak()\n= Two\n', data: '{}' });
    const pages = splitSvgPages(answer.value as string);
    expect(pages).toHaveLength(2);
    expect(await showPages(pages)).toMatchObject({ pages: 2, decoded: 2 });
  });
});
