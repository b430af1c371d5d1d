// Sets up the cloud document-store client. The root calls this on every draw;
// it does its work only once per process. The sign-in area supplies the body.
import { setupCloudStore } from '../session/cloudStore';

let done = false;

export function setupCloudClient(): void {
  if (done) return;
  done = true;
  setupCloudStore();
}
