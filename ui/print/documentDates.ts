// The three date texts every printed document's header carries, taken from
// the document's own time and never from the time of printing.
import { formatDate, formatDateTime, formatTime } from '../db/formats';

export type WithDateTexts<Header> = Header & { str_date: string; str_time: string; str_date_time: string };

export function withDateTexts<Header extends { long_date: number }>(header: Header): WithDateTexts<Header> {
  return {
    ...header,
    str_date: formatDate(header.long_date),
    str_time: formatTime(header.long_date),
    str_date_time: formatDateTime(header.long_date),
  };
}
