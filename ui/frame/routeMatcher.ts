// Matches a location path against the route table. A literal segment
// outranks a parameter, letter case and trailing "/" are ignored, and a
// parameter's value is its segment with percent-escapes decoded. A path that
// cannot be decoded matches nothing rather than failing the whole interface.

export type RouteParams = Record<string, string | undefined>;

interface Segment {
  literal?: string; // lower-cased
  param?: string;
}

/** One concrete shape of a route: an optional segment gives two shapes. */
interface Shape {
  segments: Segment[];
  literals: number;
}

export interface CompiledRoute<T> {
  path: string;
  value: T;
  shapes: Shape[];
}

export interface RouteMatch<T> {
  path: string;
  value: T;
  params: RouteParams;
  /** How many segments matched a literal; the higher rank wins. */
  rank: number;
}

function splitPath(path: string): string[] {
  const trimmed = path.replace(/\/+$/, '').replace(/^\/+/, '');
  return trimmed === '' ? [] : trimmed.split('/');
}

function compileShapes(path: string): Shape[] {
  let shapes: Segment[][] = [[]];
  for (const raw of splitPath(path)) {
    if (raw.startsWith(':')) {
      const optional = raw.endsWith('?');
      const name = raw.slice(1, optional ? -1 : undefined);
      const withIt = shapes.map((s) => [...s, { param: name }]);
      shapes = optional ? [...withIt, ...shapes] : withIt;
    } else {
      shapes = shapes.map((s) => [...s, { literal: raw.toLowerCase() }]);
    }
  }
  return shapes.map((segments) => ({ segments, literals: segments.filter((s) => s.literal !== undefined).length }));
}

export function compileRoutes<T>(table: ReadonlyArray<{ path: string; value: T }>): CompiledRoute<T>[] {
  return table.map((r) => ({ path: r.path, value: r.value, shapes: compileShapes(r.path) }));
}

/** The decoded segments of a location path, or null when an escape is malformed. */
export function decodeSegments(pathname: string): string[] | null {
  const out: string[] = [];
  for (const seg of splitPath(pathname)) {
    try {
      out.push(decodeURIComponent(seg));
    } catch {
      return null;
    }
  }
  return out;
}

function matchShape(shape: Shape, segments: string[]): RouteParams | null {
  if (shape.segments.length !== segments.length) return null;
  const params: RouteParams = {};
  for (let i = 0; i < segments.length; i++) {
    const want = shape.segments[i];
    const got = segments[i];
    if (want.literal !== undefined) {
      if (got.toLowerCase() !== want.literal) return null;
    } else if (got === '') {
      return null;
    } else {
      params[want.param as string] = got;
    }
  }
  return params;
}

/** Every route that matches, best first (most literal segments; table order breaks ties). */
export function matchAll<T>(routes: CompiledRoute<T>[], pathname: string): RouteMatch<T>[] {
  const segments = decodeSegments(pathname);
  if (!segments) return [];
  const found: { match: RouteMatch<T>; literals: number; order: number }[] = [];
  routes.forEach((route, order) => {
    for (const shape of route.shapes) {
      const params = matchShape(shape, segments);
      if (params) {
        found.push({ match: { path: route.path, value: route.value, params, rank: shape.literals }, literals: shape.literals, order });
        break;
      }
    }
  });
  found.sort((a, b) => b.literals - a.literals || a.order - b.order);
  return found.map((f) => f.match);
}

export function matchRoute<T>(routes: CompiledRoute<T>[], pathname: string): RouteMatch<T> | null {
  return matchAll(routes, pathname)[0] ?? null;
}
