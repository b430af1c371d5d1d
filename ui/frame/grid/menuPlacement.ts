// Where a pop-up menu opens: below its trigger, or above it when there is not
// room below, kept inside the window.

export interface TriggerRect {
  left: number;
  right: number;
  top: number;
  bottom: number;
}

export interface Placement {
  left: number;
  top: number;
}

export function placeMenu(trigger: TriggerRect, optionCount: number, menuWidth: number, align: string, viewport: { width: number; height: number }): Placement {
  const h = Math.max(40 * optionCount, 80);
  let left = align === 'right' ? trigger.right - menuWidth : trigger.left;
  let top = trigger.bottom + 4;
  if (viewport.height - trigger.bottom < h) top = trigger.top - h - 4;
  if (left + menuWidth > viewport.width) left = viewport.width - menuWidth - 8;
  return { left: Math.max(8, left), top: Math.max(8, top) };
}
