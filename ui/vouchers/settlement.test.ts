import { describe, expect, it } from 'vitest';
import {
  changeBank,
  changeCash,
  changeName,
  changePhone,
  newCustomerLedger,
  openSettlement,
  settledHeader,
  takeLookup,
  type SettleFields,
  type Settlement,
} from './settlement';

const bill = (grand_total: number, stored: Partial<SettleFields> = {}): SettleFields => ({
  grand_total,
  receivable: 0,
  cash_from_customer: 0,
  rcpt_cash: 0,
  rcpt_bank: 0,
  rcpt_total: 0,
  cash_to_customer: 0,
  ledger_id: 'CASH-PARTY',
  ledger_name: '',
  ledger_phone: '',
  ...stored,
});

type Step = ['cash' | 'bank', string];
const run = (s: Settlement<SettleFields>, steps: Step[]) =>
  steps.reduce((acc, [field, typed]) => (field === 'cash' ? changeCash(acc, typed) : changeBank(acc, typed)), s);

describe('settling a bill of 450.00', () => {
  const cases: { name: string; steps: Step[]; shown: Partial<Settlement<SettleFields>>; strip: Partial<SettleFields>; stored: Partial<SettleFields> }[] = [
    {
      name: '500.00 cash: 50.00 to return, the cash receipt is the bill',
      steps: [['cash', '500.00']],
      shown: { due: false },
      strip: { rcpt_total: 50000, cash_to_customer: 5000 },
      stored: { cash_from_customer: 50000, rcpt_cash: 45000, rcpt_bank: 0, rcpt_total: 50000, cash_to_customer: 5000, receivable: 45000 },
    },
    {
      name: 'cash 200.00 then bank 400.00: the bank is cut to 250.00',
      steps: [['cash', '200.00'], ['bank', '400.00']],
      shown: { bankText: '250.00', due: false },
      strip: { rcpt_total: 45000, cash_to_customer: 0 },
      stored: { rcpt_cash: 20000, rcpt_bank: 25000, rcpt_total: 45000, cash_to_customer: 0 },
    },
    {
      name: 'bank 400.00 then cash 200.00: the bank is cut to what the cash leaves, nothing to return',
      steps: [['bank', '400.00'], ['cash', '200.00']],
      shown: { bankText: '250.00', due: false },
      strip: { rcpt_total: 45000, cash_to_customer: 0 },
      stored: { rcpt_bank: 25000, rcpt_cash: 20000, cash_from_customer: 20000, cash_to_customer: 0 },
    },
    {
      name: 'cash 200.00, bank 400.00, then cash lowered to 100.00: the room goes back to the bank',
      steps: [['cash', '200.00'], ['bank', '400.00'], ['cash', '100.00']],
      shown: { bankText: '350.00', due: false },
      strip: { rcpt_total: 45000, cash_to_customer: 0 },
      stored: { rcpt_bank: 35000, rcpt_cash: 10000 },
    },
    {
      name: 'bank 400.00, cash 500.00, then no cash: the bank is back to what was typed',
      steps: [['bank', '400.00'], ['cash', '500.00'], ['cash', '']],
      shown: { bankText: '400.00', due: true },
      strip: { rcpt_total: 40000, cash_to_customer: -5000 },
      stored: { rcpt_bank: 40000, rcpt_cash: 0 },
    },
    {
      name: 'cash 600.00 over bank 100.00: the bank has no room, 150.00 to return',
      steps: [['bank', '100.00'], ['cash', '600.00']],
      shown: { bankText: '0.00', due: false },
      strip: { rcpt_total: 60000, cash_to_customer: 15000 },
      stored: { rcpt_bank: 0, rcpt_cash: 45000, cash_from_customer: 60000 },
    },
    {
      name: 'cash 100.00 alone: 350.00 due',
      steps: [['cash', '100']],
      shown: { due: true },
      strip: { cash_to_customer: -35000 },
      stored: { rcpt_cash: 10000, rcpt_bank: 0, cash_to_customer: -35000 },
    },
    {
      name: 'cash 500.00 then bank: nothing is left for the bank',
      steps: [['cash', '500'], ['bank', '10']],
      shown: { bankText: '0.00' },
      strip: { rcpt_bank: 0 },
      stored: { rcpt_bank: 0, rcpt_cash: 45000 },
    },
  ];
  it.each(cases)('$name', ({ steps, shown, strip, stored }) => {
    const s = run(openSettlement(bill(45000)), steps);
    expect(s).toMatchObject(shown);
    expect(s.copy).toMatchObject(strip);
    const saved = settledHeader(s);
    expect(saved).toHaveProperty('header');
    const header = (saved as { header: SettleFields }).header;
    expect(header).toMatchObject(stored);
    expect(header.rcpt_cash + header.rcpt_bank).toBeLessThanOrEqual(header.grand_total);
  });

  it('opens on what was handed over and stored, and leaves the stored header alone', () => {
    const stored = bill(45000, { cash_from_customer: 50000, rcpt_cash: 45000, rcpt_bank: 0, rcpt_total: 50000, cash_to_customer: 5000 });
    const s = openSettlement(stored);
    expect([s.cashText, s.bankText, s.due, s.newCustomer]).toEqual(['500.00', '0.00', false, false]);
    changeCash(s, '1');
    expect(stored.cash_from_customer).toBe(50000);
  });

  it.each([
    ['part paid, 100.00 cash', { cash_from_customer: 10000, rcpt_cash: 10000, rcpt_total: 10000, cash_to_customer: -35000 }, true, -35000],
    ['paid with change', { cash_from_customer: 50000, rcpt_cash: 45000, rcpt_total: 50000, cash_to_customer: 5000 }, false, 5000],
    ['paid by bank', { rcpt_bank: 45000, rcpt_total: 45000 }, false, 0],
    ['never settled', {}, true, -45000],
  ])('reopens a bill %s showing its Due or Return', (_name, stored, due, change) => {
    const s = openSettlement(bill(45000, stored));
    expect([s.due, s.copy.cash_to_customer]).toEqual([due, change]);
  });

  it('reopens against the bill as it is now: lines added since a settlement show as due', () => {
    const s = openSettlement(bill(60000, { cash_from_customer: 45000, rcpt_cash: 45000, rcpt_total: 45000, cash_to_customer: 0 }));
    expect([s.due, s.copy.cash_to_customer, s.copy.receivable]).toEqual([true, -15000, 60000]);
  });

  it('after a discount a bank amount above the new grand total is cut to it', () => {
    const earlier = bill(40000, { rcpt_bank: 45000, cash_from_customer: 0 });
    const header = (settledHeader(openSettlement(earlier)) as { header: SettleFields }).header;
    expect(header).toMatchObject({ rcpt_bank: 40000, rcpt_cash: 0, rcpt_total: 40000, cash_to_customer: 0 });
  });

  it.each([
    ['-5', '0', 'Cash Amount cannot be negative'],
    ['0', '-1', 'Bank/UPI cannot be negative'],
    ['99999999999999', '0', 'Cash Amount cannot be more than 10,00,00,00,000.00'],
  ])('refuses cash %s with bank %s', (cash, bank, message) => {
    const s = { ...openSettlement(bill(45000)), cashText: cash, bankTyped: bank };
    expect(settledHeader(s)).toEqual({ error: message });
  });
});

describe('the customer of a settlement', () => {
  const found = { id: 'L9', ledger_name: 'RAVI', ledger_phone_no: '9876500000' };

  it('takes the customer a lookup found as the party', () => {
    const s = takeLookup(openSettlement(bill(100)), '9876500000', found);
    expect(s.copy).toMatchObject({ ledger_id: 'L9', ledger_name: 'RAVI', ledger_phone: '9876500000' });
    expect(s.newCustomer).toBe(false);
    expect(newCustomerLedger(s)).toBeNull();
  });

  it('makes a customer in capitals for the looked-up phone only, with name and phone', () => {
    let s = takeLookup(changePhone(openSettlement(bill(100)), '9876511111'), '9876511111', null);
    expect(newCustomerLedger(s)).toBeNull();
    s = changeName(s, 'asha k');
    expect(newCustomerLedger(s)).toMatchObject({
      ledger_name: 'ASHA K',
      ledger_phone_no: '9876511111',
      group_id: 26,
      group_name: 'SUNDRY DEBTOR',
      parent_id: 2,
      parent_group_name: 'CURRENT ASSET',
      nature: 'ASSET',
      is_active: 'Y',
    });
    expect(newCustomerLedger(changePhone(s, '987651111'))).toBeNull();
  });
});
