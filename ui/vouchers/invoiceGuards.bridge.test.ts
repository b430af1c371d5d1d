// Two guards of a sales invoice against the real SQL service: a discount or
// adjustment larger than the bill is refused (by the dialog, and by the
// header writer on every other road) with nothing written; and a party added
// from the page is one unit with the invoice taking it, so a refused step
// leaves every table as it was and a retry stores both.
import { beforeEach, describe, expect, it } from 'vitest';
import { useQuietBridge } from '../testing/quietBridge';
import { BELOW_ZERO, changeAdjustment, changeDisc, draftToSave, openDraft } from './dialogs/discountDraft';
import { partyToStore } from './dialogs/partyForm';
import { accountGroup, AccountGroupIds } from '../db/lists';
import { addPartyToVoucher } from './partyOnVoucher';
import { blankVoucherLine } from './records';
import { settleBill } from './settleBill';
import { changeCash, openSettlement, settledHeader } from './settlement';
import { computeVoucherTotals } from './totals';
import { expectBalancedBooks, freshCompany, priceRow, refuse, snapshot, sql, type Row } from './testing/books';
import { updateAllItemsIn, updateMasterIn } from './voucherActions';
import { createVoucherContext, type VoucherContext } from './voucherContext';
import { VoucherLine } from './voucherLine';
import { VoucherTexts } from './voucherStore';

useQuietBridge();
let price: Row;

beforeEach(async () => {
  await freshCompany('GRD');
  price = await priceRow({ id: 'P1', item_name: 'SOUP', price_incl_tax: 8500 });
});

/** A stored dine-in invoice of one line of 85.00. */
async function invoice(): Promise<VoucherContext> {
  const context = createVoucherContext('n');
  await context.init(105);
  const { master } = context.getState();
  const line = new VoucherLine(blankVoucherLine(), master).setItem(price).setQuantity(1).setPriceIncl(8500).calculate().getItem();
  expect(await context.addItem(master, line)).toBeGreaterThan(0);
  return context;
}

describe('a grand total below zero', () => {
  it('is refused by the dialog, and by the writer on every road, with nothing written', async () => {
    const context = await invoice();
    const { master, items } = context.getState();
    const before = await snapshot();

    const draft = changeAdjustment(openDraft(items, master), '100');
    expect(draft.header.grand_total).toBe(-1500);
    expect(draftToSave(draft)).toEqual({ error: BELOW_ZERO });
    expect(draftToSave(changeAdjustment(draft, '85'))).toHaveProperty('header');
    expect(draftToSave(changeDisc(changeAdjustment(draft, '80'), '10', context.applyDisc))).toEqual({ error: BELOW_ZERO });

    // Past the dialog: the discount's own save, a header save, a settlement.
    const oversized = computeVoucherTotals(items, { ...master, adjustment: 10000 });
    const roads: [string, () => Promise<number>][] = [
      ['the discount save', () => context.runAction('saving the discount', (tx) => updateAllItemsIn(tx, oversized, items))],
      ['a header save', () => context.runAction('storing the voucher', (tx) => updateMasterIn(tx, oversized))],
      [
        'a settlement',
        async () => {
          const settled = settledHeader(changeCash(openSettlement(oversized), '0'));
          if ('error' in settled) throw new Error(settled.error);
          return (await settleBill(context, settled.header, null)) === '' ? 1 : 0;
        },
      ],
    ];
    for (const [road, run] of roads) {
      expect(await run(), road).toBe(0);
      expect(context.getState().error, road).toBe(VoucherTexts.NEGATIVE_TOTAL);
      expect(await snapshot(), road).toEqual(before);
    }
    expect(context.getState().master.grand_total).toBe(8500);
  });
});

describe('a party added to an invoice', () => {
  const newParty = () => {
    const checked = partyToStore({ ledger_name: ' asha ', ledger_phone_no: '9000000001' }, accountGroup(AccountGroupIds.SUNDRY_DEBTOR), undefined);
    if ('error' in checked) throw new Error(checked.error);
    return checked.record;
  };

  it.each([
    ['the ledger insert', 'app_ledger_master', 'INSERT'],
    ['the invoice taking it', 'restro_vch_master', 'UPDATE'],
    ['its postings', 'app_ledger_account', 'UPDATE'],
  ] as const)('with %s refused leaves every table as it was; a retry stores both', async (_step, table, event) => {
    const context = await invoice();
    const seen = context.getState().master;
    const before = await snapshot();
    const drop = await refuse(table, event);
    const failed = await addPartyToVoucher(context, newParty());
    expect(failed).toMatch(/refused/);
    expect(context.getState().error).toBe(failed);
    expect(await snapshot()).toEqual(before);
    expect(context.getState().master).toEqual(seen);

    await drop();
    expect(await addPartyToVoucher(context, newParty())).toBe('');
    const made = await sql("SELECT id, ledger_name, group_id FROM app_ledger_master WHERE ledger_phone_no = '9000000001'");
    expect(made).toEqual([{ id: context.getState().master.ledger_id, ledger_name: 'ASHA', group_id: 26 }]);
    const [stored] = await sql('SELECT ledger_id, ledger_name, ledger_phone FROM restro_vch_master WHERE id = ?', [seen.id]);
    expect(stored).toEqual({ ledger_id: made[0].id, ledger_name: 'ASHA', ledger_phone: '9000000001' });
    const [party] = await sql('SELECT ledger_id, debit FROM app_ledger_account WHERE id = ?', [seen.acid_party]);
    expect(party).toEqual({ ledger_id: made[0].id, debit: 8500 });
    await expectBalancedBooks();
  });
});
