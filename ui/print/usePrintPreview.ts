// The preview dialog's state: render (compile to SVG) and print, each
// clearing the last error and setting its own flag while it runs.
import { useCallback, useEffect, useRef, useState } from 'react';
import { getCompanyProfile } from '../session/companyProfile';
import { errorText } from './errorText';
import { printTemplate, withCompany } from './printTemplate';
import { renderTemplateSvg } from './renderTemplateSvg';
import { toDataJson } from './templateStore';

export interface PreviewState {
  svg: string;
  error: string;
  rendering: boolean;
  printing: boolean;
  render: () => Promise<void>;
  print: () => Promise<void>;
}

export function usePrintPreview(isOpen: boolean, templateFile: string, data: unknown, onRendered?: () => void): PreviewState {
  const [svg, setSvg] = useState('');
  const [error, setError] = useState('');
  const [rendering, setRendering] = useState(false);
  const [printing, setPrinting] = useState(false);
  const dataJson = toDataJson(data);
  // The latest inputs, so the callbacks never work on an older record; and a
  // count of renders, so an older render that ends late is dropped.
  const latest = useRef({ templateFile, data });
  latest.current = { templateFile, data };
  const renders = useRef(0);

  const render = useCallback(async () => {
    const { templateFile: file, data: record } = latest.current;
    const ticket = ++renders.current;
    if (!file) {
      setSvg('');
      setError('No template file provided.');
      // An earlier render still running is dropped now, so its flag goes too.
      setRendering(false);
      return;
    }
    setError('');
    setRendering(true);
    try {
      const document = withCompany(record as Record<string, unknown> | undefined, await getCompanyProfile());
      console.log(document);
      const answer = await renderTemplateSvg({ templateFile: file, data: document });
      if (ticket !== renders.current) return;
      setSvg(answer ?? '');
      setTimeout(() => onRendered?.(), 50);
    } catch (e) {
      if (ticket !== renders.current) return;
      setSvg('');
      setError(errorText(e));
    } finally {
      if (ticket === renders.current) setRendering(false);
    }
  }, [onRendered]);

  const print = useCallback(async () => {
    const { templateFile: file, data: record } = latest.current;
    setError('');
    setPrinting(true);
    try {
      await printTemplate({ templateFile: file, data: record as Record<string, unknown> | undefined });
    } catch (e) {
      setError(errorText(e));
    } finally {
      setPrinting(false);
    }
  }, []);

  useEffect(() => {
    if (isOpen) void render();
  }, [isOpen, templateFile, dataJson, render]);

  return { svg, error, rendering, printing, render, print };
}
