// A voucher as "invoice.typ" reads it, and printing it.
//
//   loadVoucherForPrint(id)   { master, items }: the header with its three date texts and
//                             its live lines; an empty master and no items for an unknown id
//   printVoucherInvoice(id)   prints that document through "invoice.typ" on the default
//                             printer, one copy; raises what printing raises

import type { PrintReply } from '../platform/printer';
import { withDateTexts, type WithDateTexts } from '../print/documentDates';
import { printTemplate } from '../print/printTemplate';
import { PrintTemplates } from '../print/templateStore';
import type { VoucherLineRecord, VoucherMaster } from './records';
import { getVoucherMaster, listVoucherLines } from './voucherStore';

export type VoucherPrintMaster = WithDateTexts<VoucherMaster>;

export interface VoucherPrintData {
  master: VoucherPrintMaster | Record<string, never>;
  items: VoucherLineRecord[];
}

export async function loadVoucherForPrint(id: string): Promise<VoucherPrintData> {
  const header = id === '' ? null : await getVoucherMaster(id);
  if (!header) return { master: {}, items: [] };
  const items = await listVoucherLines(header.id);
  return { master: withDateTexts(header), items };
}

export async function printVoucherInvoice(id: string): Promise<PrintReply> {
  const { master, items } = await loadVoucherForPrint(id);
  return printTemplate({ templateFile: PrintTemplates.SALES_INVOICE, data: { master, items } });
}
