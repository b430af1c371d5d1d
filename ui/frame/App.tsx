// The interface's root: the state store, the router over the address history,
// the frame, and Escape as one step back on every page.
import { useEffect } from 'react';
import { Provider } from 'react-redux';
import { BrowserRouter } from 'react-router';
import { AppRoutes } from './AppRoutes';
import { setupCloudClient } from './cloudSetup';
import { goBack } from './navigation';
import { AppLayout } from './layout/AppLayout';
import { appStore } from './store';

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
    </AppLayout>
  );
}

export function App() {
  return (
    <Provider store={appStore}>
      <BrowserRouter>
        <AppRoot />
      </BrowserRouter>
    </Provider>
  );
}
