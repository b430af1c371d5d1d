// The rooms of the interface stand in one order, lowest first, and a room's
// production code imports only from its own room or from rooms below it, so
// no two areas ever lean on each other. Production code is every file the
// application's entry reaches through its imports (static, type-only and
// lazy); tests, benchmarks and the testing helpers are reached from nowhere
// and may import from any room.
//
// A room is an area's folder, except for a few files that sit at another
// height: the session's getters (who is signed in, to which company) sit
// below the database, which opens the company they name, and the window's
// root, which puts every page in the route table, sits above all the areas.
// A file belongs to the room of its longest listed prefix.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const ROOMS: readonly (readonly string[])[] = [
  ['platform'],
  ['session/settings.ts', 'session/storage.ts', 'session/ids.ts', 'session/softuserSlice.ts'],
  ['db'],
  ['frame'],
  ['session'],
  ['print'],
  ['inventory'],
  ['kot'],
  ['accounts'],
  ['vouchers'],
  ['reports'],
  ['frame/App.tsx', 'frame/AppRoutes.tsx', 'frame/routes.tsx', 'frame/cloudSetup.ts', 'main.tsx'],
];

const ui = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

function roomOf(file: string): number {
  let best = -1;
  let bestLength = -1;
  ROOMS.forEach((prefixes, room) => {
    for (const prefix of prefixes) {
      const holds = file === prefix || file.startsWith(`${prefix}/`);
      if (holds && prefix.length > bestLength) {
        best = room;
        bestLength = prefix.length;
      }
    }
  });
  return best;
}

const IMPORTS = [
  /^\s*(?:import|export)\b[^;'"]*?\bfrom\s*['"]([^'"]+)['"]/gm,
  /^\s*import\s*['"]([^'"]+)['"]/gm,
  /\bimport\(\s*['"]([^'"]+)['"]\s*\)/g,
];

/** The files (relative to ui/) that one file imports; packages are left out. */
function importsOf(file: string): string[] {
  if (!/\.tsx?$/.test(file)) return [];
  const source = fs.readFileSync(path.join(ui, file), 'utf8');
  const found: string[] = [];
  for (const pattern of IMPORTS) {
    for (const match of source.matchAll(pattern)) {
      const specifier = match[1];
      if (!specifier.startsWith('.')) continue;
      const base = path.join(path.dirname(file), specifier);
      const target = ['', '.ts', '.tsx', '/index.ts', '/index.tsx'].map((end) => base + end).find((candidate) => fs.existsSync(path.join(ui, candidate)) && fs.statSync(path.join(ui, candidate)).isFile());
      if (target === undefined) throw new Error(`${file} imports ${specifier}, which is no file`);
      found.push(target.split(path.sep).join('/'));
    }
  }
  return found;
}

/** Every import of production code, as [importer, imported]. */
function productionImports(): Array<[string, string]> {
  const edges: Array<[string, string]> = [];
  const seen = new Set<string>(['main.tsx']);
  const queue = ['main.tsx'];
  while (queue.length > 0) {
    const file = queue.shift() as string;
    for (const target of importsOf(file)) {
      edges.push([file, target]);
      if (!seen.has(target)) {
        seen.add(target);
        queue.push(target);
      }
    }
  }
  return edges;
}

describe('the rooms of the interface', () => {
  const edges = productionImports();

  it('reach every area from the entry, each production file in a room', () => {
    const files = new Set(edges.flatMap((edge) => edge));
    const reached = new Set([...files].map((file) => file.split('/')[0]));
    for (const area of ['platform', 'db', 'frame', 'session', 'print', 'inventory', 'kot', 'accounts', 'vouchers', 'reports']) expect(reached).toContain(area);
    expect([...files].filter((file) => roomOf(file) < 0)).toEqual([]);
  });

  it('import only from their own room or the rooms below it', () => {
    const upward = edges
      .filter(([from, to]) => roomOf(to) > roomOf(from))
      .map(([from, to]) => `${from} -> ${to} (${ROOMS[roomOf(from)][0]} imports ${ROOMS[roomOf(to)][0]}, above it)`);
    expect(upward).toEqual([]);
  });
});
