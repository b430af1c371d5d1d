import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './frame/styles.css';
import { App } from './frame/App';
import { exposeToAutomation } from './platform/automationHook';

exposeToAutomation();

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}
