// What an import did: items inserted, groups, categories and variants made,
// the refused rows with their reasons, and the file's warnings.
import type { SummaryList, SummaryTexts } from './importRun';

function ListBlock({ list }: { list: SummaryList }) {
  return (
    <div className="pw-inv-summary-list">
      <div className="pw-inv-summary-title">{list.title}</div>
      <ul>
        {list.lines.map((line, i) => (
          <li key={i}>{line}</li>
        ))}
      </ul>
      {list.more && <div>{list.more}</div>}
    </div>
  );
}

export function ImportSummaryView({ texts }: { texts: SummaryTexts }) {
  return (
    <div className="pw-inv-summary" data-section="import-summary">
      <div className="pw-inv-summary-title">{texts.inserted}</div>
      <div>{texts.created}</div>
      {texts.rejected && <ListBlock list={texts.rejected} />}
      {texts.failed && <ListBlock list={texts.failed} />}
      {texts.warnings.length > 0 && <ListBlock list={{ title: 'Warnings:', lines: texts.warnings, more: null }} />}
    </div>
  );
}
