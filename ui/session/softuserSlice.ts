// Mirrors the stored session for the pages. Sign-in stores the record and
// then dispatches `login`; sign-out dispatches `logout` and clears storage.

import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import { currentSessionUser, type SessionUser } from './storage';

export interface SoftuserState {
  user: SessionUser;
}

export const softuserSlice = createSlice({
  name: 'softuser',
  initialState: (): SoftuserState => ({ user: currentSessionUser() }),
  reducers: {
    login(state, action: PayloadAction<{ user: SessionUser }>) {
      state.user = action.payload.user;
    },
    logout(state) {
      state.user = { id: '' };
    },
  },
});

export const { login, logout } = softuserSlice.actions;
