// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createAddressHistory, type AddressHistory } from './addressHistory';

/** jsdom's own history, refusing entries while `refusing` is set, as WebKit does past its limit. */
function refusingWindow() {
  const gate = { refusing: false, writes: 0 };
  const refuse = () => {
    if (gate.refusing) throw new DOMException('Attempt to use history.pushState() more than 100 times per 10 seconds', 'SecurityError');
    gate.writes += 1;
  };
  const push = window.history.pushState.bind(window.history);
  const replace = window.history.replaceState.bind(window.history);
  vi.spyOn(window.history, 'pushState').mockImplementation((...args) => (refuse(), push(...args)));
  vi.spyOn(window.history, 'replaceState').mockImplementation((...args) => (refuse(), replace(...args)));
  return { gate };
}

describe('the address history', () => {
  let history: AddressHistory;
  let seen: string[];
  let win: ReturnType<typeof refusingWindow>;

  beforeEach(() => {
    vi.useFakeTimers();
    window.history.replaceState(null, '', '/app/home/01');
    win = refusingWindow();
    history = createAddressHistory(window);
    seen = [];
    history.listen(({ action, location }) => seen.push(`${action} ${location.pathname}`));
  });
  afterEach(() => {
    vi.restoreAllMocks();
    vi.useRealTimers();
  });

  it('numbers entries as the router does and goes back through the window while it accepts them', () => {
    expect(history.index).toBe(0);
    history.push('/kot/T1/105/save');
    expect([window.location.pathname, history.index, window.history.state.idx]).toEqual(['/kot/T1/105/save', 1, 1]);
    history.replace('/kot/T2/105/save');
    expect([window.location.pathname, history.index]).toEqual(['/kot/T2/105/save', 1]);
    expect(seen).toEqual(['PUSH /kot/T1/105/save', 'REPLACE /kot/T2/105/save']);
  });

  it('keeps navigating in memory while the window refuses, and never loads the page', () => {
    win.gate.refusing = true;
    history.push('/kot/T1/105/save');
    expect([history.location.pathname, history.index, history.held]).toEqual(['/kot/T1/105/save', 1, 1]);
    expect(window.location.pathname).toBe('/app/home/01');
    // A step back from a held entry stays in memory: the window shows that entry already.
    const back = vi.spyOn(window.history, 'back');
    history.go(-1);
    expect(back).not.toHaveBeenCalled();
    expect([history.location.pathname, history.index, history.held]).toEqual(['/app/home/01', 0, 0]);
    expect(seen).toEqual(['PUSH /kot/T1/105/save', 'POP /app/home/01']);
  });

  it('writes held entries in order once the window accepts them again', () => {
    const entries = window.history.length;
    win.gate.refusing = true;
    history.push('/kot/0/pending');
    history.push('/kot/T1/edit');
    history.replace('/kot/T2/edit');
    expect(history.held).toBe(2);
    vi.advanceTimersByTime(1000);
    expect(history.held).toBe(2);
    win.gate.refusing = false;
    vi.advanceTimersByTime(1000);
    expect(history.held).toBe(0);
    expect([window.location.pathname, window.history.state.idx]).toEqual(['/kot/T2/edit', 2]);
    expect(window.history.length).toBe(entries + 2);
  });

  it('a held replace of the shown entry is dropped by a step back, which the window takes', () => {
    history.push('/kot/T1/105/save');
    win.gate.refusing = true;
    history.replace('/kot/T9/105/save');
    const back = vi.spyOn(window.history, 'back').mockImplementation(() => undefined);
    history.go(-1);
    expect(back).toHaveBeenCalledTimes(1);
    expect(history.held).toBe(0);
  });
});
