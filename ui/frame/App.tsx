// The interface's root: the state store, the router over the address history,
// the frame, and Escape as one step back on every page.
import { useEffect, useState } from 'react';
import { Provider } from 'react-redux';
import { unstable_HistoryRouter as HistoryRouter } from 'react-router';
import { addressHistory } from './addressHistory';
import { AppRoutes } from './AppRoutes';
import { setupCloudClient } from './cloudSetup';
import { goBack } from './navigation';
import { AppLayout } from './layout/AppLayout';
import { appStore } from './store';
import { UpdateQuestion } from './update/UpdateQuestion';

function AppRoot() {
  setupCloudClient();
  useEffect(() => {
    // Whatever has the focus; an open dialog or menu closes on the same press.
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') goBack();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
  return (
    <AppLayout>
      <AppRoutes />
      <UpdateQuestion />
    </AppLayout>
  );
}

/**
 * The window opens the interface's file, "/index.html"; to the route table
 * that is the start-up route "/", so the first entry is rewritten in place.
 */
export function normaliseStartPath(): void {
  if (window.location.pathname.toLowerCase() === '/index.html') {
    window.history.replaceState(window.history.state, '', `/${window.location.search}${window.location.hash}`);
  }
}

export function App() {
  const [history] = useState(() => {
    normaliseStartPath();
    return addressHistory();
  });
  return (
    <Provider store={appStore}>
      <HistoryRouter history={history}>
        <AppRoot />
      </HistoryRouter>
    </Provider>
  );
}
