// The compiled pages, one image per page, like sheets one below the other.
import { useMemo } from 'react';
import { splitSvgPages, svgDataUrl } from './svgPages';

export function PreviewPages({ svg, id = 'print-preview', className = 'pw-print-pages' }: { svg: string; id?: string; className?: string }) {
  const pages = useMemo(() => splitSvgPages(svg).map(svgDataUrl), [svg]);
  return (
    <div id={id} className={className}>
      {pages.map((src, i) => (
        <img key={i} src={src} alt={`Page ${i + 1}`} className="pw-print-page" />
      ))}
    </div>
  );
}
