// The state store: the session user, the frame's own state and the shared
// report period. It lives in memory only; a reload starts from the initial states.
import { configureStore, createSlice, type PayloadAction } from '@reduxjs/toolkit';
import { useDispatch, useSelector, useStore } from 'react-redux';
import { softuserSlice } from '../session/softuserSlice';
import { updateSlice } from './update/updateSlice';
import { monthRange, type Period } from './period';

export interface AppuiState {
  isDrawerOpen: boolean;
  theme: string;
}

export const appuiSlice = createSlice({
  name: 'appui',
  initialState: (): AppuiState => ({ isDrawerOpen: false, theme: 'default' }),
  reducers: {
    /** A boolean payload sets the sidebar's state; anything else flips it. */
    openDrawer(state, action: PayloadAction<boolean | undefined>) {
      state.isDrawerOpen = typeof action.payload === 'boolean' ? action.payload : !state.isDrawerOpen;
    },
    setTheme(state, action: PayloadAction<string>) {
      state.theme = action.payload;
    },
  },
});

export interface AppState {
  period: Period;
  logs: unknown[];
}

export const appSlice = createSlice({
  name: 'app',
  initialState: (): AppState => ({ period: monthRange(), logs: [] }),
  reducers: {
    setPeriod(state, action: PayloadAction<Period>) {
      state.period = [action.payload[0], action.payload[1]];
    },
    resetPeriod(state) {
      state.period = monthRange();
    },
  },
});

export const { openDrawer, setTheme } = appuiSlice.actions;
export const { setPeriod, resetPeriod } = appSlice.actions;

export function createAppStore() {
  return configureStore({
    reducer: {
      softuser: softuserSlice.reducer,
      appui: appuiSlice.reducer,
      app: appSlice.reducer,
      update: updateSlice.reducer,
    },
  });
}

export const appStore = createAppStore();

export type AppStore = ReturnType<typeof createAppStore>;
export type RootState = ReturnType<AppStore['getState']>;
export type AppDispatch = AppStore['dispatch'];

export const useAppSelector = useSelector.withTypes<RootState>();
export const useAppDispatch = useDispatch.withTypes<AppDispatch>();
export const useAppStore = useStore.withTypes<AppStore>();
