// Keyboard shortcuts on an element (or the whole document). A combination is
// names joined by "+", e.g. "ctrl+s", "shift+Enter", "F2"; the last name is the key.

type KeyHandler = (event: KeyboardEvent) => void;
type Target = EventTarget | { current: EventTarget | null } | null | undefined;

interface Combo {
  key: string;
  ctrl: boolean;
  alt: boolean;
  shift: boolean;
}

export function parseCombo(combo: string): Combo {
  const names = combo.split('+').map((n) => n.trim().toLowerCase());
  const last = names[names.length - 1] ?? '';
  const mods = names.slice(0, -1);
  return { key: last === 'space' ? ' ' : last, ctrl: mods.includes('ctrl'), alt: mods.includes('alt'), shift: mods.includes('shift') };
}

/** Whether a key event is the combination. Shift may be held unnamed only for one-character keys. */
export function comboMatches(combo: Combo, e: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'altKey' | 'shiftKey'>): boolean {
  if (e.ctrlKey !== combo.ctrl || e.altKey !== combo.alt) return false;
  if ((e.key ?? '').toLowerCase() !== combo.key) return false;
  if (combo.shift) return e.shiftKey;
  return !e.shiftKey || combo.key.length === 1;
}

function isRef(t: Target): t is { current: EventTarget | null } {
  return !!t && typeof t === 'object' && 'current' in t && typeof (t as Partial<EventTarget>).addEventListener !== 'function';
}

export class KeyBinder {
  private readonly target: Target;
  private readonly added: Array<{ on: EventTarget; listener: EventListener }> = [];

  constructor(target?: Target) {
    this.target = target;
  }

  private element(): EventTarget {
    const t = isRef(this.target) ? this.target.current : this.target;
    return t ?? document;
  }

  on(combo: string, handler: KeyHandler): this {
    const parsed = parseCombo(combo);
    const listener: EventListener = (ev) => {
      const e = ev as KeyboardEvent;
      if (!comboMatches(parsed, e)) return;
      e.preventDefault();
      handler(e);
    };
    const on = this.element();
    on.addEventListener('keydown', listener);
    this.added.push({ on, listener });
    return this;
  }

  onEnter(h: KeyHandler) { return this.on('Enter', h); }
  onEscape(h: KeyHandler) { return this.on('Escape', h); }
  onTab(h: KeyHandler) { return this.on('Tab', h); }
  onSpace(h: KeyHandler) { return this.on('space', h); }
  onBackspace(h: KeyHandler) { return this.on('Backspace', h); }
  onDelete(h: KeyHandler) { return this.on('Delete', h); }
  onUp(h: KeyHandler) { return this.on('ArrowUp', h); }
  onDown(h: KeyHandler) { return this.on('ArrowDown', h); }
  onLeft(h: KeyHandler) { return this.on('ArrowLeft', h); }
  onRight(h: KeyHandler) { return this.on('ArrowRight', h); }
  onHome(h: KeyHandler) { return this.on('Home', h); }
  onEnd(h: KeyHandler) { return this.on('End', h); }
  onY(h: KeyHandler) { return this.on('y', h); }
  onN(h: KeyHandler) { return this.on('n', h); }
  onCtrlEnter(h: KeyHandler) { return this.on('ctrl+Enter', h); }
  onCtrlS(h: KeyHandler) { return this.on('ctrl+s', h); }
  onCtrlF4(h: KeyHandler) { return this.on('ctrl+F4', h); }
  onF1(h: KeyHandler) { return this.on('F1', h); }
  onF2(h: KeyHandler) { return this.on('F2', h); }
  onF3(h: KeyHandler) { return this.on('F3', h); }
  onF4(h: KeyHandler) { return this.on('F4', h); }
  onF5(h: KeyHandler) { return this.on('F5', h); }
  onF6(h: KeyHandler) { return this.on('F6', h); }
  onF7(h: KeyHandler) { return this.on('F7', h); }
  onF8(h: KeyHandler) { return this.on('F8', h); }
  onF9(h: KeyHandler) { return this.on('F9', h); }
  onF10(h: KeyHandler) { return this.on('F10', h); }
  onF11(h: KeyHandler) { return this.on('F11', h); }
  onF12(h: KeyHandler) { return this.on('F12', h); }

  /** Removes every listener this binder added. */
  destroy(): void {
    for (const { on, listener } of this.added.splice(0)) on.removeEventListener('keydown', listener);
  }
}
