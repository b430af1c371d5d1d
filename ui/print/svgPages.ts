// The compiled preview is one text of standalone SVG documents, one per page,
// joined by "\n". Pages are shown as images (never inserted as markup), so
// nothing in a template can run or reach the page.
import { bytesToBase64 } from './base64';

/** The page documents of a joined SVG text. */
export function splitSvgPages(svg: string): string[] {
  if (svg.trim() === '') return [];
  return svg
    .split(/(?<=<\/svg>)\n(?=\s*(?:<\?xml|<svg[\s>]))/)
    .map((page) => page.trim())
    .filter((page) => page !== '');
}

/** A data address of one SVG page for an image's `src`. */
export function svgDataUrl(page: string): string {
  return `data:image/svg+xml;base64,${bytesToBase64(new TextEncoder().encode(page))}`;
}
