// The sign-out confirmation "/usr/sign/out".
import { useCallback } from 'react';
import { Button, IconButton } from '../frame/kit';
import { writeQueue } from '../db/writeQueue';
import { useGoBack } from '../frame/navigation';
import { useAppDispatch } from '../frame/store';
import { logout } from './softuserSlice';
import { clearSession } from './storage';
import './session.css';

export function SignOutPage() {
  const dispatch = useAppDispatch();
  const goBack = useGoBack();

  const signOut = useCallback(async () => {
    dispatch(logout());
    clearSession();
    // A write still on its way finishes before the page goes.
    await writeQueue.idle();
    // A fresh interface at "/" in place of this entry: nothing of the last
    // session stays in memory. The window loads "/" itself, since the
    // router's address may lag behind after a burst of navigations.
    window.location.replace('/');
  }, [dispatch]);

  return (
    <div className="pw-session-centre" data-page="SignOutPage">
      <div className="pw-signout-card" role="dialog" aria-labelledby="pw-signout-title">
        <div className="pw-signout-head">
          <h3 id="pw-signout-title">SIGN OUT?</h3>
          <IconButton name="close" title="Close" onClick={goBack}>
            ✕
          </IconButton>
        </div>
        <p>Do you really want to sign out and exit?</p>
        <div className="pw-signout-actions">
          <Button name="signout" variant="danger" onClick={() => void signOut()}>
            Sign Out
          </Button>
          <Button name="cancel" variant="outline" onClick={goBack}>
            Cancel
          </Button>
        </div>
      </div>
    </div>
  );
}
