// The update download lives in the state store, not in its page: leaving the
// page neither stops it nor loses its question. One download runs at a time.
//
// After the installer and its signature have arrived, the user is asked in
// the window whether to close the application and start the installer. On
// yes, starting the installer and closing the window run as one job of the
// write queue, so no write of the interface is in flight when the window
// goes; the host verifies the installer's signature before starting it, and
// the window closes only when the installer did start.
import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import { writeQueue } from '../../db/writeQueue';
import { openPath } from '../../platform/opener';
import { closeWindow } from '../../platform/window';
import { StorageKeys } from '../../session/storage';
import { MAX_SIGNATURE_BYTES, downloadToFile, type DownloadProgress } from './downloadToFile';
import { installerFiles } from './installerPath';

export interface UpdateState {
  /** From the press of Download until the question is answered or the download failed. */
  running: boolean;
  error: string;
  progress: DownloadProgress;
  /** The downloaded installer, while the question waits for its answer. */
  askingFor: string | null;
}

const NO_PROGRESS: DownloadProgress = { percent: 0, downloaded: 0, total: 0, done: false };

export const updateSlice = createSlice({
  name: 'update',
  initialState: (): UpdateState => ({ running: false, error: '', progress: NO_PROGRESS, askingFor: null }),
  reducers: {
    started(state) {
      state.running = true;
      state.error = '';
      state.progress = NO_PROGRESS;
      state.askingFor = null;
    },
    progressed(state, action: PayloadAction<DownloadProgress>) {
      state.progress = action.payload;
    },
    asked(state, action: PayloadAction<string>) {
      state.askingFor = action.payload;
    },
    answered(state) {
      state.askingFor = null;
    },
    ended(state, action: PayloadAction<string>) {
      state.running = false;
      state.error = action.payload;
      state.askingFor = null;
    },
  },
});

const { started, progressed, asked, answered, ended } = updateSlice.actions;

interface UpdateStore {
  getState: () => { update: UpdateState };
  dispatch: (action: { type: string }) => unknown;
}

export interface UpdateServices {
  url: string;
  openInstaller: (path: string) => Promise<unknown>;
  closeApplication: () => Promise<unknown>;
  /** Runs the job when no write is in flight. */
  whenNoWrites: <T>(job: () => Promise<T>) => Promise<T>;
}

const realServices: UpdateServices = {
  url: StorageKeys.APP_DOWNLOAD_URL,
  openInstaller: openPath,
  closeApplication: closeWindow,
  whenNoWrites: (job) => writeQueue.run(job),
};

const messageOf = (e: unknown): string => (e instanceof Error ? e.message : String(e));

/** Downloads the installer and its signature into the folder, then asks. Does nothing while one runs. */
export async function startUpdateDownload(store: UpdateStore, folder: string, services: UpdateServices = realServices): Promise<void> {
  if (store.getState().update.running) return;
  store.dispatch(started());
  try {
    const files = await installerFiles(folder);
    const result = await downloadToFile(services.url, files.installer, (p) => store.dispatch(progressed(p)));
    if (!result.success) {
      store.dispatch(ended(result.error));
      return;
    }
    // Its failure is not final here: the host refuses an installer without
    // its signature, and removes it.
    await downloadToFile(`${services.url}.sig`, files.signature, () => undefined, MAX_SIGNATURE_BYTES);
    store.dispatch(asked(files.installer));
  } catch (e) {
    store.dispatch(ended(messageOf(e)));
  }
}

/** The user's answer to the question: start the installer and close, or keep working. */
export async function answerUpdateQuestion(store: UpdateStore, start: boolean, services: UpdateServices = realServices): Promise<void> {
  const installer = store.getState().update.askingFor;
  if (installer === null) return;
  store.dispatch(answered());
  if (!start) {
    store.dispatch(ended(''));
    return;
  }
  try {
    await services.whenNoWrites(async () => {
      await services.openInstaller(installer);
      await services.closeApplication();
    });
    store.dispatch(ended(''));
  } catch (e) {
    store.dispatch(ended(messageOf(e)));
  }
}
