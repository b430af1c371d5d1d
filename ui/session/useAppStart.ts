// Binds the start-up steps to the window, the router, the state store and the
// company schema check.
import { useCallback, useRef } from 'react';
import { ensureCompanySchema } from '../db/upgrade';
import { useNavigate } from '../frame/navigation';
import { useAppDispatch, useAppSelector } from '../frame/store';
import { maximizeWindow } from '../platform/window';
import { appStart, type AppStartOutcome } from './appStart';

export function useAppStart(): () => Promise<AppStartOutcome> {
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const user = useAppSelector((s) => s.softuser.user);
  const latest = useRef(user);
  latest.current = user;
  return useCallback(
    () =>
      appStart({
        maximize: maximizeWindow,
        user: () => latest.current,
        navigate: (path, options) => void navigate(path, options),
        dispatch,
        checkSchema: () => ensureCompanySchema(),
      }),
    [dispatch, navigate],
  );
}
