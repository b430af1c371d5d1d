// The memory of the window's processes, from /proc: the host and the web
// view's helper processes, for the benchmarks that print what they hold.
import { readdirSync, readFileSync } from 'node:fs';

export interface Memory {
  pss: number; // kB
  rss: number; // kB
}

/** The process's PSS and RSS from /proc/<pid>/smaps_rollup; zeros when it is gone. */
export function memoryOf(pid: number): Memory {
  try {
    const text = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const field = (name: string) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(text)?.[1] ?? 0);
    return { pss: field('Pss'), rss: field('Rss') };
  } catch {
    return { pss: 0, rss: 0 };
  }
}

/** The children of `parent` whose command name starts with `name` (all of them for ""). */
export function childrenNamed(parent: number, name: string): number[] {
  const found: number[] = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const comm = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === parent && comm.startsWith(name)) found.push(Number(entry));
    } catch {
      // gone while we looked
    }
  }
  return found;
}
