// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setTransport } from '../platform/invoke';
import { saveLocal, StorageKeys } from '../session/storage';
import { PrintPreviewDialog, type PrintPreviewDialogProps } from './PrintPreviewDialog';
import { installFakeHost, PRINT_DIR, putFile, type FakeHost } from './testing/fakeHost';

const TWO_PAGES = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><text>1 &lt;script&gt;</text></svg>\n<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"></svg>';

let host: FakeHost;
beforeEach(() => {
  localStorage.clear();
  saveLocal(StorageKeys.APP_COMPANY, { id: 'C1', companyName: 'SPICE ROUTE' });
  host = installFakeHost();
  putFile(host, `${PRINT_DIR}/kot.typ`, '= KOT');
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});
afterEach(() => {
  cleanup();
  setTransport(null);
  vi.restoreAllMocks();
});

function show(props: Partial<PrintPreviewDialogProps> = {}) {
  const all: PrintPreviewDialogProps = { isOpen: true, onClose: () => undefined, templateFile: 'kot.typ', data: { master: { kot_sl_no: 9 } }, ...props };
  const view = render(
    <MemoryRouter>
      <PrintPreviewDialog {...all} />
    </MemoryRouter>,
  );
  return { ...view, rerenderWith: (next: Partial<PrintPreviewDialogProps>) => view.rerender(<MemoryRouter><PrintPreviewDialog {...all} {...next} /></MemoryRouter>) };
}

const printButton = () => screen.getByRole('button', { name: /Print$/ });

describe('PrintPreviewDialog', () => {
  it('shows each page as an image and never inserts the SVG markup', async () => {
    host.svg = TWO_PAGES;
    show();
    await waitFor(() => expect(document.querySelectorAll('#print-preview img')).toHaveLength(2));
    const images = [...document.querySelectorAll<HTMLImageElement>('#print-preview img')];
    expect(images.every((img) => img.src.startsWith('data:image/svg+xml;base64,'))).toBe(true);
    expect(document.querySelector('#print-preview svg')).toBeNull();
    expect(printButton()).toHaveProperty('disabled', false);
  });

  it('compiles the record with the company and renders again only when its JSON text changes', async () => {
    const { rerenderWith } = show();
    await waitFor(() => expect(host.compiled).toHaveLength(1));
    expect(JSON.parse(host.compiled[0].data)).toEqual({ master: { kot_sl_no: 9 }, company: { id: 'C1', companyName: 'SPICE ROUTE' } });
    rerenderWith({ data: { master: { kot_sl_no: 9 } } });
    await act(async () => undefined);
    expect(host.compiled).toHaveLength(1);
    rerenderWith({ data: { master: { kot_sl_no: 10 } } });
    await waitFor(() => expect(host.compiled).toHaveLength(2));
  });

  it('shows a missing template as "Failed to render" and cannot print until rendered again', async () => {
    show({ templateFile: 'invoice.typ' });
    await waitFor(() => expect(screen.getByText('Failed to render')).toBeTruthy());
    expect(screen.getByText(`failed to read ${PRINT_DIR}/invoice.typ: No such file or directory`)).toBeTruthy();
    expect(printButton()).toHaveProperty('disabled', true);
    putFile(host, `${PRINT_DIR}/invoice.typ`, '= INVOICE');
    fireEvent.click(screen.getByLabelText('Re-render from template'));
    await waitFor(() => expect(document.querySelectorAll('#print-preview img')).toHaveLength(1));
    expect(printButton()).toHaveProperty('disabled', false);
  });

  it('without a template name says so and offers no printing', async () => {
    show({ templateFile: '' });
    await waitFor(() => expect(screen.getByText('No template file provided.')).toBeTruthy());
    expect(printButton()).toHaveProperty('disabled', true);
  });

  it('drops a render still running when the template name is cleared', async () => {
    const { rerenderWith } = show();
    rerenderWith({ templateFile: '' });
    await waitFor(() => expect(screen.getByText('No template file provided.')).toBeTruthy());
    // The dropped render has reached the engine; its answer must change nothing.
    await waitFor(() => expect(host.compiled).toHaveLength(1));
    await act(async () => new Promise((r) => setTimeout(r, 0)));
    expect(screen.queryByText('Rendering preview...')).toBeNull();
    expect(document.querySelector('#print-preview')).toBeNull();
    expect(screen.getByText('No template file provided.')).toBeTruthy();
  });

  it('prints with the default settings and stays open; a print failure shows in the error box', async () => {
    const onClose = vi.fn();
    show({ onClose });
    await waitFor(() => expect(document.querySelectorAll('#print-preview img')).toHaveLength(1));
    await act(async () => fireEvent.click(printButton()));
    await waitFor(() => expect(host.printed).toHaveLength(1));
    expect(host.printed[0].payload.settings).toBe('paper=A4,simplex,noscale,portrait,color,1x');
    expect(onClose).not.toHaveBeenCalled();
    host.printReply = { success: false, message: 'Printer jammed' };
    await act(async () => fireEvent.click(printButton()));
    await waitFor(() => expect(screen.getByText('Error: Printer jammed')).toBeTruthy());
    expect(printButton()).toHaveProperty('disabled', true);
  });

  it('writes the record as sample data before opening the designer', async () => {
    const onClose = vi.fn();
    show({ onClose });
    await act(async () => fireEvent.click(screen.getByLabelText('Open template designer')));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(JSON.parse(new TextDecoder().decode(host.files.get(`${PRINT_DIR}/kot.json`)))).toEqual({ master: { kot_sl_no: 9 }, company: { id: 'C1', companyName: 'SPICE ROUTE' } });
  });
});

