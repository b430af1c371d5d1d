// Deployment settings: where the cloud registry, the document store and the
// downloads live. They default to the stand-in server on loopback; a build
// for a real deployment sets them through Vite's environment variables.

const env = (import.meta as { env?: Record<string, string | undefined> }).env ?? {};

function setting(name: string, fallback: string): string {
  const value = env[name];
  return value && value.length > 0 ? value : fallback;
}

export const CLOUD_BASE = setting('VITE_PLATEWISE_CLOUD', 'http://127.0.0.1:47810');

export const DeploymentSettings = {
  registryUrl: setting('VITE_PLATEWISE_REGISTRY', CLOUD_BASE),
  installerDownloadUrl: setting('VITE_PLATEWISE_INSTALLER_URL', `${CLOUD_BASE}/downloads/installer/platewise.exe`),
  printDownloadUrl: setting('VITE_PLATEWISE_PRINT_URL', `${CLOUD_BASE}/downloads/print`),
  documentStore: {
    apiKey: setting('VITE_PLATEWISE_STORE_API_KEY', 'standin-api-key'),
    authDomain: setting('VITE_PLATEWISE_STORE_AUTH_DOMAIN', 'standin.localhost'),
    projectId: setting('VITE_PLATEWISE_STORE_PROJECT', 'platewise-standin'),
    storageBucket: setting('VITE_PLATEWISE_STORE_BUCKET', 'platewise-standin'),
    messagingSenderId: setting('VITE_PLATEWISE_STORE_SENDER', '0'),
    appId: setting('VITE_PLATEWISE_STORE_APP_ID', 'standin'),
    measurementId: setting('VITE_PLATEWISE_STORE_MEASUREMENT_ID', 'standin'),
    // Where the document store's REST interface answers.
    endpoint: setting('VITE_PLATEWISE_STORE_ENDPOINT', `${CLOUD_BASE}/firestore`),
  },
} as const;
