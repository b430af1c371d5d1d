// A voucher as "invoice.typ" reads it, and printing it.
//
//   loadVoucherForPrint(id)   { master, items }: the header with its three date texts and
//                             its live lines; an empty master and no items for an unknown id
//   printVoucherInvoice(id)   prints that document through "invoice.typ" on the default
//                             printer, one copy; raises what printing raises

import { formatDate, formatDateTime, formatTime } from '../db/formats';
import type { PrintReply } from '../platform/printer';
import { printTemplate } from '../print/printTemplate';
import { PrintTemplates } from '../print/templateStore';
import type { VoucherLineRecord, VoucherMaster } from './records';
import { getVoucherMaster, listVoucherLines } from './voucherStore';

export type VoucherPrintMaster = VoucherMaster & { str_date: string; str_time: string; str_date_time: string };

export interface VoucherPrintData {
  master: VoucherPrintMaster | Record<string, never>;
  items: VoucherLineRecord[];
}

export async function loadVoucherForPrint(id: string): Promise<VoucherPrintData> {
  const header = id === '' ? null : await getVoucherMaster(id);
  if (!header) return { master: {}, items: [] };
  const items = await listVoucherLines(header.id);
  // The voucher's own date and time, never the time of printing.
  const master: VoucherPrintMaster = {
    ...header,
    str_date: formatDate(header.long_date),
    str_time: formatTime(header.long_date),
    str_date_time: formatDateTime(header.long_date),
  };
  return { master, items };
}

export async function printVoucherInvoice(id: string): Promise<PrintReply> {
  const { master, items } = await loadVoucherForPrint(id);
  return printTemplate({ templateFile: PrintTemplates.SALES_INVOICE, data: { master, items } });
}
