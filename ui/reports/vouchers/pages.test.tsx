// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createAppStore } from '../../frame/store';
import { blankVoucherMaster } from '../../vouchers/records';
import type { ListWindowSource } from '../../frame/grid/listWindow';
import type { ReceiptReportRow, ReceiptTotals } from '../voucherReportRows';
import { SalesReceiptsPage } from './SalesReceiptsPage';

const reads = vi.hoisted(() => ({ salesReceiptSource: vi.fn<() => ListWindowSource<ReceiptReportRow, ReceiptTotals>>() }));
vi.mock('../voucherReports', () => reads);

afterEach(cleanup);

describe('receipts on sales', () => {
  it('pins only the row menu, so a narrow window scrolls to CASH, BANK/UPI and RECEIVED instead of hiding them under DUE', async () => {
    const bill = { ...blankVoucherMaster(), id: 'V1', vch_no: '2026-27/1', grand_total: 50000, rcpt_cash: 20000, rcpt_bank: 0, received: 20000, due: 30000 };
    reads.salesReceiptSource.mockReturnValue({
      totals: () => Promise.resolve({ count: 1, totals: { bills: 1, received: 20000, due: 30000, billed: 50000 } }),
      rows: () => Promise.resolve([bill]),
    });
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
