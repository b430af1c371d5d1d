// Voucher numbers: a series is one voucher group in one financial year, and
// a voucher's serial is one more than the highest serial among the live
// headers of its series, so deleting the latest voucher of a series frees
// its number. The number reads "2025-26/14". A header is numbered once, in
// the unit of work that first stores it: the unit holds the write queue from
// this read to its commit, so no other save can take the same serial.
//
//   nextVoucherNumber(header)        the serial and number as of now (read failures pass on)
//   nextVoucherNumberIn(tx, header)  the same, read inside the storing unit

import { QueryBuilder, TableNames, type UnitOfWork } from '../db';
import { num, text, type VoucherMaster } from './records';

export interface VoucherNumber {
  serial: number;
  vchNo: string;
}

type Series = Pick<VoucherMaster, 'vch_group' | 'fy'>;

const SERIES = "vch_group = ? AND fy = ? and is_active = 'Y'";

function following(header: Series, row: { sl_no?: unknown } | null | undefined): VoucherNumber {
  const highest = row?.sl_no;
  const serial = highest === null || highest === undefined ? 1 : num(highest) + 1;
  return { serial, vchNo: `${text(header.fy)}/${serial}` };
}

export async function nextVoucherNumber(header: Series): Promise<VoucherNumber> {
  const row = await new QueryBuilder()
    .select('MAX(sl_no) as sl_no')
    .from(TableNames.RESTRO_VCH_MASTER)
    .where(SERIES, [num(header.vch_group), text(header.fy)])
    .getRow<{ sl_no: unknown }>();
  return following(header, row);
}

export async function nextVoucherNumberIn(tx: UnitOfWork, header: Series): Promise<VoucherNumber> {
  const rows = await tx.select<{ sl_no: unknown }>(`SELECT MAX(sl_no) as sl_no FROM ${TableNames.RESTRO_VCH_MASTER} WHERE ${SERIES}`, [
    num(header.vch_group),
    text(header.fy),
  ]);
  return following(header, rows[0]);
}
