import { beforeEach, describe, expect, it } from 'vitest';
import { clearSession, currentCompanyId, currentDeviceId, currentSessionUser, currentUserId, readLocal, saveLocal, StorageKeys } from './storage';
import { installMemoryStorage } from './memoryStorage';
import { login, logout, softuserSlice } from './softuserSlice';

beforeEach(() => {
  installMemoryStorage();
});

describe('session getters', () => {
  it('answer empty values without a session', () => {
    expect(currentCompanyId()).toBe('');
    expect(currentUserId()).toBe('');
    expect(currentDeviceId()).toBe('');
    expect(currentSessionUser()).toEqual({ id: '' });
  });

  it('read the stored record at every call, deviceId as stored', () => {
    saveLocal(StorageKeys.SOFT_USER, { id: 'U1', companyId: 'C1' });
    expect(currentCompanyId()).toBe('C1');
    expect(currentUserId()).toBe('U1');
    expect(currentDeviceId()).toBeUndefined();
    saveLocal(StorageKeys.SOFT_USER, { id: 'U2', companyId: 'C2', deviceId: 'D' });
    expect(currentUserId()).toBe('U2');
    expect(currentDeviceId()).toBe('D');
  });

  it('treat a damaged entry as absent', () => {
    localStorage.setItem(StorageKeys.SOFT_USER, '{not json');
    expect(currentSessionUser()).toEqual({ id: '' });
    expect(readLocal('platewise.missing')).toEqual({});
  });

  it('clearSession removes the session and the cached company', () => {
    saveLocal(StorageKeys.SOFT_USER, { id: 'U1' });
    saveLocal(StorageKeys.APP_COMPANY, { id: 'C1' });
    localStorage.setItem(StorageKeys.APP_COMPANY_DETAIL, 'x');
    clearSession();
    expect(localStorage.length).toBe(0);
  });

  it('slice actions have their types', () => {
    expect(login({ user: { id: 'U' } }).type).toBe('softuser/login');
    expect(logout().type).toBe('softuser/logout');
    const s = softuserSlice.reducer({ user: { id: 'U' } }, logout());
    expect(s.user).toEqual({ id: '' });
  });
});
