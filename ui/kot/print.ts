// A ticket as the kitchen template reads it, and printing it.
//
//   loadKotForPrint(id)  { master, items }: the header with its three date texts and the
//                        ticket's live lines; an empty master and no items for an unknown id
//   printKot(id)         prints that document through "kot.typ"; raises what printing raises
//   printKotDocument(header, items)
//                        prints a ticket already read (a save reads it back in its own
//                        transaction), the same document as printKot makes

import type { PrintReply } from '../platform/printer';
import { withDateTexts, type WithDateTexts } from '../print/documentDates';
import { printTemplate } from '../print/printTemplate';
import { PrintTemplates } from '../print/templateStore';
import { getKot, listKotItems } from './kots';
import type { KotHeader, KotLineView } from './records';

export type KotPrintMaster = WithDateTexts<KotHeader>;

export interface KotPrintData {
  master: KotPrintMaster | Record<string, never>;
  items: KotLineView[];
}

export async function loadKotForPrint(kotId: string): Promise<KotPrintData> {
  const [header, items] = await Promise.all([getKot(kotId), listKotItems(kotId)]);
  if (!header) return { master: {}, items: [] };
  return { master: withDateTexts(header), items };
}

export async function printKot(kotId: string): Promise<PrintReply> {
  const { master, items } = await loadKotForPrint(kotId);
  return printTemplate({ templateFile: PrintTemplates.KITCHEN_ORDER, data: { master, items } });
}

export function printKotDocument(header: KotHeader, items: KotLineView[]): Promise<PrintReply> {
  return printTemplate({ templateFile: PrintTemplates.KITCHEN_ORDER, data: { master: withDateTexts(header), items } });
}
