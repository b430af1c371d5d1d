// The database check: forces the schema upgrade of the signed-in company,
// then goes back to the start-up route. A failed upgrade shows its error with
// a way to try again, never an endless spinner.
import { useCallback, useEffect, useState } from 'react';
import { useNavigate } from 'react-router';
import { Alert } from '../frame/kit/Alert';
import { Button } from '../frame/kit/Button';
import { Card } from '../frame/kit/Card';
import { Spinner } from '../frame/kit/Spinner';
import { ensureCompanySchema, type SchemaCheck } from '../db/upgrade';
import './dbCheck.css';

export interface DatabaseCheckPageProps {
  /** The check to run; the forced upgrade of the signed-in company by default. */
  check?: () => Promise<SchemaCheck>;
}

const forcedUpgrade = () => ensureCompanySchema({ force: true });

export function DatabaseCheckPage({ check = forcedUpgrade }: DatabaseCheckPageProps) {
  const navigate = useNavigate();
  const [error, setError] = useState<string | null>(null);
  const [attempt, setAttempt] = useState(0);

  useEffect(() => {
    let live = true;
    setError(null);
    void check().then((result) => {
      if (!live) return;
      if (result.ok) navigate('/', { replace: true });
      else setError(result.error);
    });
    return () => {
      live = false;
    };
  }, [check, navigate, attempt]);

  const retry = useCallback(() => setAttempt((n) => n + 1), []);

  return (
    <div className="db-check">
      <Card className="db-check-card">
        {error === null ? (
          <>
            <span className="db-check-ring">
              <Spinner size={48} />
            </span>
            <p>Checking database...</p>
          </>
        ) : (
          <>
            <Alert variant="error" message={error} />
            <Button onClick={retry}>Try again</Button>
          </>
        )}
      </Card>
    </div>
  );
}

export const DbCheckPage = DatabaseCheckPage;
