// The template designer: a plain-text editor for one template of the print
// folder, with its preview rendered against the template's sample data.
import { useCallback, useRef } from 'react';
import { EyeIcon, FileTextIcon, PrinterIcon, RefreshIcon, SaveIcon } from '../frame/icons';
import { Button, FooterBar, IconButton, PageHeader, StatItem } from '../frame/kit';
import { useParams } from '../frame/navigation';
import { PreviewPages } from './PreviewPages';
import { templateBaseName } from './templateStore';
import { useTemplateDesigner } from './useTemplateDesigner';
import './designer.css';

export function PrintDesignPage() {
  const { filename = '' } = useParams<'filename'>();
  const area = useRef<HTMLDivElement>(null);
  const scrollTop = useCallback(() => area.current?.scrollTo?.({ top: 0 }), []);
  const d = useTemplateDesigner(filename, scrollTop);
  const idle = !filename || d.busy;

  return (
    <div className="pw-page pw-designer" data-page="PrintDesignPage">
      <PageHeader icon={PrinterIcon} iconBg="#0891b2" breadcrumb="Settings / Print Design" title={filename || 'Print Design'} />
      <div className="pw-designer-main">
        <section className="pw-designer-source">
          <div className="pw-designer-bar">
            <FileTextIcon size={16} />
            <span>Template (.typ)</span>
            <span className="pw-designer-spacer" />
            <IconButton icon={SaveIcon} size="xs" variant="ghost" title="Save template" aria-label="Save template" disabled={idle} onClick={() => void d.save()} />
            <IconButton icon={RefreshIcon} size="xs" variant="ghost" title="Reload template from disk" aria-label="Reload template from disk" disabled={idle} onClick={() => void d.reload()} />
          </div>
          <textarea
            className="pw-designer-text"
            name="template-text"
            spellCheck={false}
            disabled={!filename}
            placeholder="Open a template (e.g. /app/print/design/kot.typ)..."
            value={d.text}
            onChange={(e) => d.edit(e.target.value)}
          />
        </section>
        <section className="pw-designer-preview">
          <div className="pw-designer-bar">
            <EyeIcon size={16} />
            <span>Preview</span>
            <span className="pw-designer-spacer" />
            <span className="pw-designer-state">{d.busy ? 'Rendering...' : d.svg ? 'SVG ready' : 'Idle'}</span>
          </div>
          <div className="pw-designer-area" ref={area}>
            {d.error ? (
              <pre className="pw-designer-error" role="alert">
                {d.error}
              </pre>
            ) : d.svg ? (
              <PreviewPages svg={d.svg} id="tpl-preview" className="pw-designer-pages" />
            ) : (
              !d.busy && (
                <div className="pw-designer-empty">
                  Rendered SVG will appear here. Click <b>Preview</b>.
                </div>
              )
            )}
          </div>
        </section>
      </div>
      <FooterBar className="pw-designer-footer">
        {filename && <StatItem icon={FileTextIcon} label="File" value={templateBaseName(filename)} />}
        <span className="pw-designer-spacer" />
        <span className="pw-designer-status" title={d.status}>
          {d.status}
        </span>
        <Button variant="outline" name="preview" disabled={idle} onClick={() => void d.preview()}>
          PREVIEW
        </Button>
        <Button variant="outline" name="export-pdf" disabled={idle} onClick={() => void d.exportPdf()}>
          EXPORT PDF
        </Button>
        <Button variant="primary" name="save" disabled={idle} onClick={() => void d.save()}>
          SAVE
        </Button>
      </FooterBar>
    </div>
  );
}
