// The template designer's state and actions: load a template and its sample
// data from the print folder, preview the text as it stands (also by itself,
// a moment after typing pauses), save it, and export it to PDF.
//
// Previews overlap when the user types on: each is sent as the page's
// "designer" preview, so the host stops the engine of the one before, and
// typing never piles up engines. Every preview is numbered, and an answer is
// kept only when it is the latest preview's and the text has not changed
// since it was sent, so an older page never replaces a newer one.
import { useCallback, useEffect, useRef, useState } from 'react';
import { writeFile } from '../platform/fs';
import { openPath } from '../platform/opener';
import { compileTypstPdf, compileTypstSvg } from './compile';
import { errorText } from './errorText';
import { readTemplate, readTemplateData, saveTemplate, templateBaseName, templatePath } from './templateStore';

/** The name the designer's previews go by, so the host keeps one engine for them. */
export const DESIGNER_PREVIEW = 'designer';

/** How long typing must pause before the preview renders by itself. */
export const LIVE_PREVIEW_DELAY_MS = 300;

export interface TemplateDesigner {
  text: string;
  data: string;
  svg: string;
  error: string;
  status: string;
  busy: boolean;
  edit: (text: string) => void;
  preview: () => Promise<void>;
  reload: () => Promise<void>;
  save: () => Promise<void>;
  exportPdf: () => Promise<void>;
}

export function useTemplateDesigner(fileName: string, onRendered?: () => void): TemplateDesigner {
  const [text, setText] = useState('');
  const [data, setData] = useState('{}');
  const [svg, setSvg] = useState('');
  const [error, setError] = useState('');
  const [status, setStatus] = useState('');
  const [busy, setBusy] = useState(false);
  // What the actions read: the latest text and data, whatever render they run in.
  const latest = useRef({ text, data, edits: 0 });
  const previews = useRef(0);
  // Loads are numbered too: one for a file the route has since left is dropped.
  const loads = useRef(0);
  const liveTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const stopLiveTimer = () => {
    if (liveTimer.current !== null) clearTimeout(liveTimer.current);
    liveTimer.current = null;
  };

  const renderPreview = useCallback(
    async (source: string, sample: string) => {
      const ticket = ++previews.current;
      const edits = latest.current.edits;
      const current = () => ticket === previews.current && edits === latest.current.edits;
      setError('');
      setBusy(true);
      try {
        const answer = await compileTypstSvg(source, sample, DESIGNER_PREVIEW);
        if (!current()) return;
        setSvg(answer ?? '');
        setStatus('');
        setTimeout(() => onRendered?.(), 50);
      } catch (e) {
        if (!current()) return;
        console.error('[PrintDesign] Preview failed :', e);
        setSvg('');
        setError(errorText(e));
      } finally {
        if (ticket === previews.current) setBusy(false);
      }
    },
    [onRendered],
  );

  const load = useCallback(
    async (clearSvg: boolean, failure: { log: string; message: string }) => {
      const mine = ++loads.current;
      stopLiveTimer();
      setError('');
      setStatus('');
      if (clearSvg) setSvg('');
      try {
        const { content } = await readTemplate(fileName);
        const sample = await readTemplateData(fileName);
        if (mine !== loads.current) return;
        latest.current = { text: content, data: sample, edits: latest.current.edits + 1 };
        setText(content);
        setData(sample);
        await renderPreview(content, sample);
      } catch (e) {
        if (mine !== loads.current) return;
        console.error(failure.log, e);
        setError(`${failure.message}${errorText(e)}`);
      }
    },
    [fileName, renderPreview],
  );

  useEffect(() => {
    if (!fileName) {
      stopLiveTimer();
      loads.current++;
      previews.current++;
      latest.current = { text: '', data: '{}', edits: latest.current.edits + 1 };
      setText('');
      setData('{}');
      setSvg('');
      setBusy(false);
      return;
    }
    void load(true, { log: '[PrintDesign] Failed to load :', message: 'Failed to load template : ' });
  }, [fileName, load]);

  useEffect(() => stopLiveTimer, []);

  const edit = useCallback(
    (next: string) => {
      latest.current = { ...latest.current, text: next, edits: latest.current.edits + 1 };
      setText(next);
      stopLiveTimer();
      liveTimer.current = setTimeout(() => {
        liveTimer.current = null;
        void renderPreview(latest.current.text, latest.current.data);
      }, LIVE_PREVIEW_DELAY_MS);
    },
    [renderPreview],
  );

  const preview = useCallback(async () => {
    stopLiveTimer();
    await renderPreview(latest.current.text, latest.current.data);
  }, [renderPreview]);

  const reload = useCallback(() => load(false, { log: '[PrintDesign] Failed to reload :', message: 'Failed to reload template : ' }), [load]);

  const save = useCallback(async () => {
    setError('');
    try {
      setStatus(`Saved : ${await saveTemplate(fileName, latest.current.text)}`);
    } catch (e) {
      console.error('[PrintDesign] Failed to save :', e);
      setError(`Failed to save template : ${errorText(e)}`);
    }
  }, [fileName]);

  const exportPdf = useCallback(async () => {
    setError('');
    setBusy(true);
    try {
      const pdf = await compileTypstPdf(latest.current.text, latest.current.data);
      const path = await templatePath(`${templateBaseName(fileName)}.pdf`);
      await writeFile(path, pdf);
      await openPath(path);
      setStatus(`PDF ready : ${path}`);
    } catch (e) {
      console.error('[PrintDesign] PDF export failed :', e);
      setError(`Failed to export PDF : ${errorText(e)}`);
    } finally {
      setBusy(false);
    }
  }, [fileName]);

  return { text, data, svg, error, status, busy, edit, preview, reload, save, exportPdf };
}
