// Print options and the print-settings text the printer service takes
// ("paper=A4,simplex,noscale,portrait,color,1x").

export interface PageRange {
  from: number;
  to: number;
}

export interface PrintOptions {
  range?: string | PageRange | null;
  page_subset?: string | null;
  paper?: string | null;
  method?: string | null;
  scale?: string | null;
  orientation?: string | null;
  color_type?: string | null;
  collate?: boolean | null;
  tray?: string | null;
  center?: boolean | null;
  repeat?: number | null;
}

const RANGE_TEXT = /^\d+(?:[-,]\d+)*,?$/;

function rangeElement(range: PrintOptions['range']): string {
  if (range === undefined || range === null) return '';
  if (typeof range === 'string') {
    if (!RANGE_TEXT.test(range)) throw new Error('Invalid page range');
    return range.endsWith(',') ? range.slice(0, -1) : range;
  }
  if (typeof range === 'object' && Number.isInteger(range.from) && Number.isInteger(range.to) && range.from >= 1 && range.to >= range.from)
    return `${range.from}-${range.to}`;
  throw new Error('Invalid page range');
}

/** A default applies only when the option is missing or null. */
const or = (value: string | null | undefined, fallback: string): string => (value === undefined || value === null ? fallback : value);

export function buildPrintSettings(options: PrintOptions | null | undefined = {}): string {
  const o = options ?? {};
  const range = rangeElement(o.range);
  const repeat = o.repeat === undefined || o.repeat === null ? 1 : o.repeat;
  if (!Number.isInteger(repeat) || repeat < 1) throw new Error('repeat must be a positive integer');
  if (typeof o.tray === 'string' && o.tray.includes(',')) throw new Error('tray cannot contain a comma');

  const elements = [
    range,
    o.page_subset ?? '',
    `paper=${or(o.paper, 'A4')}`,
    or(o.method, 'simplex'),
    or(o.scale, 'noscale'),
    or(o.orientation, 'portrait'),
    or(o.color_type, 'color'),
    o.collate === true ? 'collate' : o.collate === false ? 'nocollate' : '',
    typeof o.tray === 'string' ? `bin=${o.tray}` : '',
    o.center === true ? 'center' : '',
    `${repeat}x`,
  ];
  return elements.filter((e) => e !== '').join(',');
}
