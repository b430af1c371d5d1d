// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { InvokeError, setTransport } from '../../platform/invoke';
import { ExportDialog } from './ExportDialog';

function host(writeError?: string) {
  const calls: string[] = [];
  setTransport({
    async call(cmd, args) {
      calls.push(cmd);
      if (cmd === 'plugin:path|resolve_directory') return { kind: 'json', value: '/home/u/Desktop' };
      if (cmd === 'plugin:path|join') return { kind: 'json', value: (args as { paths: string[] }).paths.join('/') };
      if (cmd === 'plugin:dialog|open') return { kind: 'json', value: '/mnt/usb' };
      if (cmd === 'plugin:fs|write_file' && writeError) throw new InvokeError(writeError);
      return { kind: 'json', value: null };
    },
  });
  return calls;
}

afterEach(() => {
  cleanup();
  setTransport(null);
});

const exportButton = () => screen.getByRole('button', { name: /Export/ });

describe('ExportDialog', () => {
  it('offers the desktop folder and the default name, and cleans typed names', async () => {
    host();
    render(<ExportDialog isOpen onClose={() => undefined} data={[{ a: 1 }, { a: 2 }]} defaultFilename="item_list" />);
    await waitFor(() => expect(screen.getByLabelText('Directory')).toHaveProperty('value', '/home/u/Desktop'));
    expect(screen.getByText('2 rows')).toBeTruthy();
    fireEvent.change(screen.getByLabelText('File Name'), { target: { value: 'Closing Stock 31/03' } });
    expect(screen.getByLabelText('File Name')).toHaveProperty('value', 'ClosingStock3103');
    fireEvent.click(screen.getByLabelText('Choose folder'));
    await waitFor(() => expect(screen.getByLabelText('Directory')).toHaveProperty('value', '/mnt/usb'));
  });

  it('cannot export with no rows or an empty file name', async () => {
    host();
    const { rerender } = render(<ExportDialog isOpen onClose={() => undefined} data={[]} defaultFilename="x" />);
    expect(screen.getByText('0 rows')).toBeTruthy();
    expect(exportButton()).toHaveProperty('disabled', true);
    rerender(<ExportDialog isOpen onClose={() => undefined} data={[{ a: 1 }]} defaultFilename="x" />);
    expect(exportButton()).toHaveProperty('disabled', false);
    fireEvent.change(screen.getByLabelText('File Name'), { target: { value: '' } });
    expect(exportButton()).toHaveProperty('disabled', true);
  });

  it('shows a failed write and stays open; a good write closes', async () => {
    host('failed to write /nowhere/x.xlsx: No such file or directory');
    const onClose = vi.fn();
    render(<ExportDialog isOpen onClose={onClose} data={[{ a: 1 }]} defaultFilename="x" defaultDirectory="/nowhere" />);
    await act(async () => fireEvent.click(exportButton()));
    await waitFor(() => expect(screen.getByText('failed to write /nowhere/x.xlsx: No such file or directory')).toBeTruthy());
    expect(onClose).not.toHaveBeenCalled();
    host();
    await act(async () => fireEvent.click(exportButton()));
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
  });
});
