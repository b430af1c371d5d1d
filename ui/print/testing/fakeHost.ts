// A stand-in host for tests of the print code: folders, joining, an
// in-memory file system, the document commands, a recording printer and opener.
import { InvokeError, setTransport, type InvokeArgs, type InvokeReply, type RawCall } from '../../platform/invoke';

export interface FakeHost {
  files: Map<string, Uint8Array>;
  folders: Set<string>;
  sent: { cmd: string; args: InvokeArgs | RawCall }[];
  printed: { cmd: string; payload: Record<string, unknown> }[];
  compiled: { cmd: string; source: string; data: string; preview?: string }[];
  /** What compile_typst answers (raw bytes); a PDF of 8 bytes by default. */
  pdf: Uint8Array;
  /** What compile_typst_svg answers; one empty page by default. */
  svg: string;
  printReply: unknown;
  failMkdir: boolean;
  /** When set, compile_typst_svg answers (or rejects with) what it gives for the source. */
  svgFor: ((source: string) => Promise<string>) | null;
  /** Paths handed to the opener. */
  opened: string[];
}

const isRaw = (a: InvokeArgs | RawCall): a is RawCall => ArrayBuffer.isView((a as RawCall).body);

export function installFakeHost(): FakeHost {
  const host: FakeHost = {
    files: new Map(),
    folders: new Set(),
    sent: [],
    printed: [],
    compiled: [],
    pdf: new TextEncoder().encode('%PDF-1.7'),
    svg: '<svg xmlns="http://www.w3.org/2000/svg"></svg>',
    printReply: { success: true, message: 'Print job submitted' },
    failMkdir: false,
    svgFor: null,
    opened: [],
  };
  const json = (value: unknown): InvokeReply => ({ kind: 'json', value });
  setTransport({
    async call(cmd, args) {
      host.sent.push({ cmd, args });
      if (isRaw(args)) {
        const path = decodeURIComponent(args.headers.path);
        const dir = path.slice(0, path.lastIndexOf('/'));
        if (!host.folders.has(dir)) throw new InvokeError(`failed to write ${path}: No such file or directory`);
        host.files.set(path, args.body);
        return json(null);
      }
      const a = args as Record<string, unknown>;
      switch (cmd) {
        case 'plugin:path|resolve_directory':
          return json({ 14: '/home/u/.local/share/in.platewise.desk', 18: '/home/u/Desktop' }[a.directory as number]);
        case 'plugin:path|join':
          return json((a.paths as string[]).join('/'));
        case 'plugin:fs|mkdir':
          if (host.failMkdir) throw new InvokeError('failed to create the folder: Permission denied');
          host.folders.add(a.path as string);
          return json(null);
        case 'plugin:fs|read_text_file': {
          const bytes = host.files.get(a.path as string);
          if (!bytes) throw new InvokeError(`failed to read ${a.path as string}: No such file or directory`);
          return { kind: 'bytes', value: bytes };
        }
        case 'compile_typst':
          host.compiled.push({ cmd, source: a.source as string, data: a.data as string });
          return { kind: 'bytes', value: host.pdf };
        case 'print_typst':
          host.compiled.push({ cmd, source: a.source as string, data: a.data as string });
          host.printed.push({ cmd, payload: a.payload as Record<string, unknown> });
          return json(host.printReply);
        case 'compile_typst_svg':
          host.compiled.push({ cmd, source: a.source as string, data: a.data as string, ...(typeof a.preview === 'string' ? { preview: a.preview } : {}) });
          return json(host.svgFor ? await host.svgFor(a.source as string) : host.svg);
        case 'plugin:opener|open_path':
          host.opened.push(a.path as string);
          return json(null);
        case 'plugin:printer|print_pdf_data':
        case 'plugin:printer|print_pdf':
          host.printed.push({ cmd, payload: a.payload as Record<string, unknown> });
          return json(host.printReply);
        default:
          throw new InvokeError(`command ${cmd} not found`);
      }
    },
  });
  return host;
}

export const PRINT_DIR = '/home/u/.local/share/in.platewise.desk/print';

export function putFile(host: FakeHost, path: string, text: string): void {
  host.folders.add(path.slice(0, path.lastIndexOf('/')));
  host.files.set(path, new TextEncoder().encode(text));
}
