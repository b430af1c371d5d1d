// The sign-out confirmation "/usr/sign/out".
import { useCallback } from 'react';
import { Button, IconButton } from '../frame/kit';
import { useGoBack, useNavigate } from '../frame/navigation';
import { useAppDispatch } from '../frame/store';
import { logout } from './softuserSlice';
import { clearSession } from './storage';
import './session.css';

export function SignOutPage() {
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const goBack = useGoBack();

  const signOut = useCallback(() => {
    dispatch(logout());
    clearSession();
    navigate('/', { replace: true });
    // A fresh interface at "/": nothing of the last session stays in memory.
    window.location.reload();
  }, [dispatch, navigate]);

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
          <Button name="signout" variant="danger" onClick={signOut}>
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
