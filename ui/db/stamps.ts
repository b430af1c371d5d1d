// The stamps every stored row carries:
//   creationStamp()  -> cid, create_on, create_by, update_on = 0
//   changeStamp()    -> modify_on, modify_by, update_on = 0
//   NO_STAMPS        -> the stamp fields of a blank record, before any writer stamps it

import { currentCompanyId, currentUserId } from '../session/storage';

export type CreationStamp = { cid: string; create_on: number; create_by: string; update_on: number };
export type ChangeStamp = { modify_on: number; modify_by: string; update_on: number };

/** The signed-in company and user, read afresh, and the time now. */
export function creationStamp(now: number = Date.now()): CreationStamp {
  return { cid: currentCompanyId(), create_on: now, create_by: currentUserId(), update_on: 0 };
}

export function changeStamp(now: number = Date.now()): ChangeStamp {
  return { modify_on: now, modify_by: currentUserId(), update_on: 0 };
}

export const NO_STAMPS = Object.freeze({ create_by: '', create_on: 0, modify_by: '', modify_on: 0, update_on: 0 });
