// One account-voucher form, drawn from its kind: the type, the date, the two
// ledgers with the reference type and the mode, the instrument fields unless
// the mode is CASH, the description, the amount, the message and SAVE.
import { isoDate } from '../db/formats';
import { BookIcon } from '../frame/icons';
import { Alert, Button, Card, CardContent, CardFooter, DateField, PageHeader, Select, TextField } from '../frame/kit';
import { LedgerSelect } from './LedgerSelect';
import type { AcVoucherFormKind } from './acVoucherForms';
import { shownTypeIndex } from './acVoucherForms';
import { transactionTypesOf } from './acVoucherTypes';
import { HeaderColours } from './colours';
import { text, type AcVoucherRecord } from './records';
import { useAcVoucherForm } from './useAcVoucherForm';
import './accounts.css';

export function AcVoucherForm({ kind }: { kind: AcVoucherFormKind }) {
  const { ctx, side, chooseType, setField, setDate, typeAmount, save } = useAcVoucherForm(kind);
  const { voucher } = ctx;
  const types = transactionTypesOf(kind.code);
  const typeIndex = shownTypeIndex(kind.code, ctx.transactionType);
  const number = text(voucher.vch_no);

  const drSelect = <LedgerSelect label={kind.drLabel} list={ctx.drLedgers} ledger={ctx.drLedger} onChoose={(l) => l && ctx.setDrLedger(l)} fullWidth />;
  const crSelect = <LedgerSelect label={kind.crLabel} list={ctx.crLedgers} ledger={ctx.crLedger} onChoose={(l) => l && ctx.setCrLedger(l)} fullWidth />;
  const [first, second] = side === 'cr' ? [crSelect, drSelect] : [drSelect, crSelect];

  const option = (field: 'ref_type' | 'mode', label: string, placeholder: string, options: readonly string[]) => (
    <Select
      label={label}
      placeholder={placeholder}
      options={[...options]}
      value={options.includes(text(voucher[field])) ? text(voucher[field]) : ''}
      onChange={(e) => e.target.value !== '' && setField(field, e.target.value)}
      fullWidth
    />
  );
  const field = (name: keyof AcVoucherRecord, label: string, className?: string) => (
    <div className={className}>
      <TextField label={label} name={name} value={text(voucher[name])} onChange={(e) => setField(name, e.target.value)} fullWidth />
    </div>
  );

  return (
    <div className="pw-ac-page" data-page={kind.page}>
      <PageHeader icon={BookIcon} iconBg={HeaderColours[kind.colour]} breadcrumb="Accounts" title={kind.title(ctx.vchType?.vch_name ?? '')} />
      <div className="pw-ac-form">
        <Card className="pw-ac-card pw-ac-card-lg">
          <div className="pw-ac-card-head">
            <span className={kind.colour === 'blue' ? 'pw-ac-bar pw-ac-blue' : 'pw-ac-bar'} />
            <span data-testid="voucher-number">No. {number === '' || number === '0' ? '—' : number}</span>
          </div>
          <CardContent className="pw-ac-fields pw-ac-three">
            <Select
              label={kind.typeLabel}
              placeholder={kind.typePlaceholder}
              options={types.map((t, i) => ({ value: String(i), label: t.typeName }))}
              value={typeIndex >= 0 ? String(typeIndex) : ''}
              onChange={(e) => {
                const entry = types[Number(e.target.value)];
                if (entry) void chooseType(entry);
              }}
              fullWidth
            />
            <span />
            <DateField label="Date" value={isoDate(voucher.long_date)} onChange={setDate} fullWidth />
            <div className="pw-ac-span-2">{first}</div>
            {option('ref_type', 'Ref Type', 'Select Ref Type', kind.refTypes)}
            <div className="pw-ac-span-2">{second}</div>
            {option('mode', 'Mode', 'Select Mode', kind.modes)}
            {text(voucher.mode) !== 'CASH' && (
              <>
                {field('inst_no', 'Instrument No.')}
                {field('inst_dt', 'Instrument Date')}
                {field('source_bank', 'Source Bank')}
              </>
            )}
            {field('note', kind.descriptionLabel, 'pw-ac-span-2')}
            <TextField label="Amount" inputMode="decimal" value={ctx.amount} onChange={(e) => typeAmount(e.target.value)} fullWidth />
            {ctx.msg.text !== '' && <Alert className="pw-ac-span-3" variant={ctx.msg.error ? 'error' : 'success'} message={ctx.msg.text} />}
          </CardContent>
          <CardFooter className="pw-ac-foot">
            <Button variant="primary" size="md" isLoading={ctx.saving} onClick={() => void save()}>
              {kind.saveLabel}
            </Button>
          </CardFooter>
        </Card>
      </div>
    </div>
  );
}
