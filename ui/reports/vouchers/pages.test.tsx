// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createAppStore } from '../../frame/store';
import { blankVoucherMaster } from '../../vouchers/records';
import type { VoucherReportRow } from '../voucherReportRows';
import { SalesReceiptsPage } from './SalesReceiptsPage';

const reads = vi.hoisted(() => ({ listSalesVouchers: vi.fn<() => Promise<VoucherReportRow[]>>() }));
vi.mock('../voucherReports', () => reads);

afterEach(cleanup);

describe('receipts on sales', () => {
  it('pins only the row menu, so a narrow window scrolls to CASH, BANK/UPI and RECEIVED instead of hiding them under DUE', async () => {
    reads.listSalesVouchers.mockResolvedValue([
      { ...blankVoucherMaster(), id: 'V1', vch_no: '2026-27/1', grand_total: 50000, rcpt_cash: 20000, rcpt_bank: 0, rcpt_total: 20000 },
    ]);
    render(
      <Provider store={createAppStore()}>
        <MemoryRouter>
          <SalesReceiptsPage />
        </MemoryRouter>
      </Provider>,
    );
    expect((await screen.findAllByText('300.00')).length).toBeGreaterThan(0);
    const pinned = [...document.querySelectorAll('.pw-grid-th.pw-sticky')].map((th) => th.textContent);
    expect(pinned).toEqual(['ACTION']);
  });
});
