// The start-up route "/". With nobody signed in it draws sign-in itself, in
// its first render: the first thing the window paints. With a session, a busy
// ring (once they have run for a moment) while the start-up steps run, on
// entry and whenever the session user changes; a failed schema check shows its error with a way to try again
// instead of spinning for ever.
import { useEffect, useState } from 'react';
import { Alert, Button, useShownAfter } from '../frame/kit';
import { useAppSelector } from '../frame/store';
import { SignInPage } from './SignInPage';
import type { SessionUser } from './storage';
import { useAppStart } from './useAppStart';
import './session.css';

export function StartupPage() {
  const user = useAppSelector((s) => s.softuser.user);
  return user.id ? <SessionStart user={user} /> : <SignInPage />;
}

function SessionStart({ user }: { user: SessionUser }) {
  const start = useAppStart();
  const ringShown = useShownAfter();
  const [error, setError] = useState<string | null>(null);
  const [attempt, setAttempt] = useState(0);

  useEffect(() => {
    let live = true;
    setError(null);
    void start().then((outcome) => {
      if (live && typeof outcome === 'object') setError(outcome.error);
    });
    return () => {
      live = false;
    };
    // Runs again when the user changes; `start` reads the latest user itself.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [user, attempt]);

  return (
    <div className="pw-session-centre" data-page="StartupPage">
      {error === null ? (
        ringShown && <span className="pw-startup-ring" role="progressbar" aria-label="Starting" />
      ) : (
        <div className="pw-startup-error">
          <Alert variant="error" message={error} />
          <Button onClick={() => setAttempt((n) => n + 1)}>Try again</Button>
        </div>
      )}
    </div>
  );
}
