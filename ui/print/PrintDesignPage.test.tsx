// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RouteParamsContext } from '../frame/navigation';
import { InvokeError, setTransport } from '../platform/invoke';
import { PrintDesignPage } from './PrintDesignPage';
import { installFakeHost, PRINT_DIR, putFile, type FakeHost } from './testing/fakeHost';

const page = (text: string) => `<svg xmlns="http://www.w3.org/2000/svg"><text>${text}</text></svg>`;

let host: FakeHost;
beforeEach(() => {
  host = installFakeHost();
  putFile(host, `${PRINT_DIR}/kot.typ`, '= KOT');
  host.svgFor = async (source) => page(source);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => {
  cleanup();
  setTransport(null);
  vi.restoreAllMocks();
});

function open(filename?: string) {
  render(
    <MemoryRouter>
      <RouteParamsContext.Provider value={filename === undefined ? {} : { filename }}>
        <PrintDesignPage />
      </RouteParamsContext.Provider>
    </MemoryRouter>,
  );
}

const textArea = () => screen.getByPlaceholderText('Open a template (e.g. /app/print/design/kot.typ)...') as HTMLTextAreaElement;
/** The text of the page image shown, decoded from its data address. */
const shownPage = () => {
  const img = document.querySelector('#tpl-preview img') as HTMLImageElement | null;
  return img ? new TextDecoder().decode(Uint8Array.from(atob(img.src.split(',')[1]), (c) => c.charCodeAt(0))) : null;
};
const svgSources = () => host.compiled.filter((c) => c.cmd === 'compile_typst_svg').map((c) => [c.source, c.data]);

describe('PrintDesignPage', () => {
  it('loads the template and previews it with "{}" when it has no sample data', async () => {
    open('kot.typ');
    await waitFor(() => expect(shownPage()).toBe(page('= KOT')));
    expect(textArea().value).toBe('= KOT');
    expect(svgSources()).toEqual([['= KOT', '{}']]);
    expect(screen.getByText('SVG ready')).toBeTruthy();
  });

  it('previews by itself once typing pauses, and never shows an answer older than the text', async () => {
    putFile(host, `${PRINT_DIR}/kot.json`, '{"master": {}}');
    open('kot.typ');
    await waitFor(() => expect(shownPage()).toBe(page('= KOT')));
    // Typed in quick succession: one preview, of the last text, after the pause.
    fireEvent.change(textArea(), { target: { value: '= K' } });
    fireEvent.change(textArea(), { target: { value: '= KO' } });
    await waitFor(() => expect(shownPage()).toBe(page('= KO')));
    expect(svgSources()).toEqual([
      ['= KOT', '{"master": {}}'],
      ['= KO', '{"master": {}}'],
    ]);

    // A slow preview still running when the text changes again is dropped.
    let finishSlow: (svg: string) => void = () => undefined;
    host.svgFor = (source) => (source === 'slow' ? new Promise((r) => (finishSlow = r)) : Promise.resolve(page(source)));
    fireEvent.change(textArea(), { target: { value: 'slow' } });
    await waitFor(() => expect(svgSources().at(-1)?.[0]).toBe('slow'));
    fireEvent.change(textArea(), { target: { value: 'fast' } });
    await waitFor(() => expect(shownPage()).toBe(page('fast')));
    await act(async () => finishSlow(page('slow')));
    expect(shownPage()).toBe(page('fast'));
    // Each went as the designer's preview, so the host stopped the slow one's engine.
    expect(host.compiled.filter((c) => c.cmd === 'compile_typst_svg').every((c) => c.preview === 'designer')).toBe(true);
  });

  it('exports the text as a PDF beside the template and opens it', async () => {
    open('kot.typ');
    await waitFor(() => expect(shownPage()).not.toBeNull());
    fireEvent.click(screen.getByRole('button', { name: 'EXPORT PDF' }));
    await waitFor(() => expect(screen.getByText(`PDF ready : ${PRINT_DIR}/kot.pdf`)).toBeTruthy());
    expect(host.files.has(`${PRINT_DIR}/kot.pdf`)).toBe(true);
    expect(host.opened).toEqual([`${PRINT_DIR}/kot.pdf`]);
  });

  it('shows a failed export with the compile rejection and writes no file', async () => {
    open('kot.typ');
    await waitFor(() => expect(shownPage()).not.toBeNull());
    setTransport({
      async call(cmd) {
        if (cmd === 'compile_typst') throw new InvokeError('main.typ:1:2: error: unknown variable: x');
        throw new InvokeError(`command ${cmd} not found`);
      },
    });
    fireEvent.click(screen.getByRole('button', { name: 'EXPORT PDF' }));
    await waitFor(() => expect(screen.getByRole('alert').textContent).toBe('Failed to export PDF : main.typ:1:2: error: unknown variable: x'));
    expect(host.files.has(`${PRINT_DIR}/kot.pdf`)).toBe(false);
  });

  it('without a file name is empty with every action disabled', () => {
    open();
    expect(textArea().disabled).toBe(true);
    for (const name of ['PREVIEW', 'EXPORT PDF', 'SAVE', 'Save template', 'Reload template from disk'])
      expect((screen.getByRole('button', { name }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByText('Print Design')).toBeTruthy();
  });

  it('refuses a route name that leaves the print folder', async () => {
    open('../secret.typ');
    await waitFor(() => expect(screen.getByRole('alert').textContent).toBe('Failed to load template : Error: "../secret.typ" is not a plain file name in the print folder'));
    expect(host.sent.some((s) => s.cmd === 'plugin:fs|read_text_file')).toBe(false);
  });
});
