// The sign-in page "/usr/sign/in". Before sign-in there is no title bar, so
// the page offers its own way to close the application.
import { useCallback, useEffect, useRef, useState } from 'react';
import { Alert, Button, TextField, useKeyBinder } from '../frame/kit';
import { UserSquareIcon } from '../frame/icons';
import { useNavigate } from '../frame/navigation';
import { useAppDispatch } from '../frame/store';
import { closeWindow } from '../platform/window';
import { signIn, type SignInStatus } from './signIn';
import './session.css';

type ButtonLabel = 'Sign in' | 'SIGN IN';

export function SignInForm() {
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const phoneRef = useRef<HTMLInputElement>(null);
  const passwordRef = useRef<HTMLInputElement>(null);
  const buttonRef = useRef<HTMLButtonElement>(null);
  const [phone, setPhone] = useState('');
  const [password, setPassword] = useState('');
  const [status, setStatus] = useState<SignInStatus>({ text: '', error: false });
  const [busy, setBusy] = useState(false);
  const [label, setLabel] = useState<ButtonLabel>('Sign in');

  useEffect(() => phoneRef.current?.focus(), []);

  const close = useCallback(() => void closeWindow().catch(() => undefined), []);
  useKeyBinder((b) => b.onCtrlF4(close), [close]);
  useKeyBinder((b) => b.onEnter(() => passwordRef.current?.focus()), [], phoneRef);
  useKeyBinder((b) => b.onEnter(() => buttonRef.current?.focus()), [], passwordRef);

  const submit = useCallback(async () => {
    if (busy) return;
    setBusy(true);
    try {
      const outcome = await signIn(phone, password, { dispatch, onStatus: setStatus });
      if (outcome.ok) {
        setPassword('');
        navigate('/');
        return;
      }
      if (outcome.focus === 'phone') phoneRef.current?.focus();
      if (outcome.focus === 'password') passwordRef.current?.focus();
    } finally {
      setBusy(false);
      setLabel('SIGN IN');
    }
  }, [busy, phone, password, dispatch, navigate]);

  return (
    <div className="pw-signin-card" data-page="SignInPage">
      <span className="pw-signin-badge">
        <UserSquareIcon size={32} />
      </span>
      <h2 className="pw-signin-heading">SIGN-IN</h2>
      <TextField
        ref={phoneRef}
        label="Phone No"
        name="phone"
        type="number"
        fullWidth
        placeholder="Enter registered phone number"
        value={phone}
        onChange={(e) => setPhone(e.target.value)}
      />
      <TextField
        ref={passwordRef}
        label="Password"
        name="password"
        type="password"
        fullWidth
        placeholder="Enter your password"
        value={password}
        onChange={(e) => setPassword(e.target.value)}
      />
      {status.text !== '' && (
        <Alert className="pw-signin-status" variant={status.error ? 'error' : 'success'} icon={null} message={status.text} />
      )}
      <Button ref={buttonRef} name="signin" fullWidth size="md" isLoading={busy} onClick={() => void submit()}>
        {busy ? 'Please Wait...' : label}
      </Button>
      <Button name="exit" variant="ghost" fullWidth onClick={close}>
        EXIT APPLICATION [Ctrl+F4]
      </Button>
    </div>
  );
}

export function SignInPage() {
  return (
    <div className="pw-session-centre">
      <SignInForm />
    </div>
  );
}
