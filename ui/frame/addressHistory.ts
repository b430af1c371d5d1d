// The router's history over the window's address history, which never falls
// back to loading the page again.
//
// WebKit refuses more than 100 pushState/replaceState calls in 10 seconds
// (a SecurityError). React Router's own browser history answers a refusal
// with a full page load, which drops the page's state and any write still in
// flight: a counter saving a ticket every ~100 ms lost a ticket about every
// hundred. Here a refused entry is held in memory instead: the router moves
// on at once, steps back through held entries without touching the window,
// and the held entries are written to the address history, in order, as soon
// as the window accepts them again.
//
// Entries carry the router's own state shape ({usr, key, idx}), so `index`
// reads like the router's numbering from 0 on the interface's first entry.
import { NavigationType, parsePath, createPath, type HistoryRouterProps, type Location, type To } from 'react-router';

export type RouterHistory = HistoryRouterProps['history'];
type Listener = Parameters<RouterHistory['listen']>[0];

interface EntryState {
  usr: unknown;
  key: string;
  idx: number;
}

interface HeldEntry {
  kind: 'push' | 'replace';
  location: Location;
  state: EntryState;
  url: string;
}

export interface AddressHistory extends RouterHistory {
  /** The router's number of the current entry; 0 is the interface's first. */
  readonly index: number | null;
  /** Entries the window has not accepted yet (0 in normal use). */
  readonly held: number;
}

/** How often held entries are offered to the window again. */
const RETRY_MS = 1000;

const newKey = () => Math.random().toString(36).slice(2, 10);

export function createAddressHistory(win: Window = window): AddressHistory {
  const held: HeldEntry[] = [];
  let action: NavigationType = NavigationType.Pop;
  let listener: Listener | null = null;
  let retry: ReturnType<typeof setTimeout> | null = null;

  const windowState = (): Partial<EntryState> | null => win.history.state as Partial<EntryState> | null;
  const windowIndex = (): number | null => {
    const idx = windowState()?.idx;
    return typeof idx === 'number' ? idx : null;
  };

  function windowLocation(): Location {
    const { pathname, search, hash } = win.location;
    const state = windowState();
    return { pathname, search, hash, state: state?.usr ?? null, key: state?.key ?? 'default' };
  }

  const current = (): Location => (held.length > 0 ? held[held.length - 1].location : windowLocation());
  const currentIndex = (): number | null => (held.length > 0 ? held[held.length - 1].state.idx : windowIndex());

  // The index last shown to the router, for the step a pop of the window's made.
  let shown = currentIndex();
  function notify(delta: number | null): void {
    shown = currentIndex();
    listener?.({ action, location: current(), delta });
  }

  /** Writes held entries in order until the window refuses one, and then tries again later. */
  function flush(): void {
    while (held.length > 0) {
      const entry = held[0];
      try {
        if (entry.kind === 'push') win.history.pushState(entry.state, '', entry.url);
        else win.history.replaceState(entry.state, '', entry.url);
      } catch (error) {
        // A state that cannot be stored is the caller's fault, as with the router's own history.
        if (error instanceof DOMException && error.name === 'DataCloneError') {
          held.shift();
          throw error;
        }
        if (retry === null) {
          retry = setTimeout(() => {
            retry = null;
            flush();
          }, RETRY_MS);
        }
        return;
      }
      held.shift();
    }
  }

  function entryFor(to: To, state: unknown, idx: number): Omit<HeldEntry, 'kind'> {
    const from = current();
    const location: Location = {
      pathname: from.pathname,
      search: '',
      hash: '',
      ...(typeof to === 'string' ? parsePath(to) : to),
      state: state ?? null,
      key: (typeof to === 'object' && 'key' in to && typeof to.key === 'string' && to.key) || newKey(),
    };
    return { location, state: { usr: location.state, key: location.key, idx }, url: createPath(location) };
  }

  function handlePop(): void {
    // The window moved by itself; entries held above the one it shows are gone.
    held.length = 0;
    action = NavigationType.Pop;
    const next = windowIndex();
    notify(next === null || shown === null ? null : next - shown);
  }

  const history: AddressHistory = {
    get action() {
      return action;
    },
    get location() {
      return current();
    },
    get index() {
      return currentIndex();
    },
    get held() {
      return held.length;
    },
    createHref: (to) => (typeof to === 'string' ? to : createPath(to)),
    createURL: (to) => new URL(typeof to === 'string' ? to : createPath(to), win.location.origin !== 'null' ? win.location.origin : win.location.href),
    encodeLocation(to) {
      const url = history.createURL(to);
      return { pathname: url.pathname, search: url.search, hash: url.hash };
    },
    push(to, state) {
      action = NavigationType.Push;
      held.push({ kind: 'push', ...entryFor(to, state, (currentIndex() ?? 0) + 1) });
      flush();
      notify(1);
    },
    replace(to, state) {
      action = NavigationType.Replace;
      const last = held[held.length - 1];
      const entry = entryFor(to, state, currentIndex() ?? 0);
      // A replace of a held entry changes that entry, which is still to be written.
      if (last) held[held.length - 1] = { kind: last.kind, ...entry };
      else held.push({ kind: 'replace', ...entry });
      flush();
      notify(0);
    },
    go(delta) {
      let steps = delta;
      // Steps back through held entries stay in memory.
      while (steps < 0 && held.length > 0) {
        const dropped = held.pop();
        // A held replace stands for the window's current entry: leaving it is still a step of the window's.
        if (dropped?.kind === 'push') steps += 1;
      }
      if (steps === 0) {
        action = NavigationType.Pop;
        notify(delta);
      } else if (steps === -1) win.history.back();
      else win.history.go(steps);
    },
    listen(fn) {
      if (listener) throw new Error('A history only accepts one active listener');
      listener = fn;
      // The entry the router starts on becomes its first; until a router listens, nothing is numbered.
      if (held.length === 0 && windowIndex() === null) win.history.replaceState({ ...(windowState() ?? {}), idx: 0 }, '');
      shown = currentIndex();
      win.addEventListener('popstate', handlePop);
      return () => {
        win.removeEventListener('popstate', handlePop);
        listener = null;
      };
    },
  };
  return history;
}

let shared: AddressHistory | null = null;

/** The window's one history, made on first use. */
export function addressHistory(): AddressHistory {
  if (!shared) shared = createAddressHistory(window);
  return shared;
}
