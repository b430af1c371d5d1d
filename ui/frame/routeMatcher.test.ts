import { describe, expect, it } from 'vitest';
import { compileRoutes, matchAll, matchRoute } from './routeMatcher';
import { HOME_LINK, SETTINGS_MENU, SUB_MENUS, type MenuLinkEntry } from './layout/menus';
import { appRoutes } from './routes';

const compiled = compileRoutes(appRoutes.map((r) => ({ path: r.path, value: r.name })));
const resolve = (p: string) => matchRoute(compiled, p);

describe('route matching', () => {
  it.each([
    ['/kot/0/pending', 'PendingKotPage', {}],
    ['/kot/X1/pending', 'PendingKotsPage', { tid: 'X1' }],
    ['/kot/waiterkots', 'WaiterKotListPage', {}],
    ['/kot/W1/waiterkots', 'WaiterKotListPage', { wid: 'W1' }],
    ['/kot/waiteritems', 'WaiterItemSalesPage', {}],
    ['/ITEMS/0/LIST/', 'ItemListPage', {}],
    ['/items/0/list///', 'ItemListPage', {}],
    ['/app/print/design', 'PrintDesignPage', {}],
    ['/app/print/design/kot.typ', 'PrintDesignPage', { filename: 'kot.typ' }],
    ['/lezr/0/list', 'LedgerListPage', { grp: '0' }],
    ['/lezr/0/customers', 'CustomerListPage', {}],
    ['/items/0/pricing', 'ItemPricingPage', { id: '0' }],
    ['/items/AbC9/save', 'ItemFormPage', { id: 'AbC9' }],
    ['/vch/0/107', 'PurchaseVoucherRoute', { id: '0' }],
    ['/kot/T1/105/save', 'OrderEntryPage', { tid: 'T1', type: '105' }],
    ['/kot/Ab/170000/180000/item', 'KotItemDetailPage', { id: 'Ab', d1: '170000', d2: '180000' }],
    ['/', 'StartupPage', {}],
    ['/app/print/design/my%20file.typ', 'PrintDesignPage', { filename: 'my file.typ' }],
    ['/kot/A%2FB/pending', 'PendingKotsPage', { tid: 'A/B' }],
  ])('%s reaches %s', (path, name, params) => {
    const m = resolve(path);
    expect(m?.value).toBe(name);
    expect(m?.params).toEqual(params);
  });

  it('keeps the case of parameter values', () => {
    expect(resolve('/LEZR/aBcD/STMTT')?.params).toEqual({ id: 'aBcD' });
  });

  it.each(['/items/0', '/items/0/list/x', '/rpt/0/list', '/settings/0/company', '/vch/AB/101', '/comp/0/save', '/kot//pending', '/nowhere'])(
    '%s matches nothing',
    (path) => {
      expect(resolve(path)).toBeNull();
    },
  );

  it.each(['/items/%E0%A4/save', '/kot/%/pending', '/app/print/design/%zz'])('a malformed escape in %s is no match and does not throw', (path) => {
    expect(() => resolve(path)).not.toThrow();
    expect(resolve(path)).toBeNull();
  });
});

describe('the route table', () => {
  it('has the 73 routes', () => {
    expect(appRoutes).toHaveLength(73);
    expect(new Set(appRoutes.map((r) => r.path)).size).toBe(73);
  });

  // A concrete path for each route, with parameter values that are no literal
  // of any route, resolves to that route alone: no two routes can shadow each other.
  it('resolves a concrete path of each route to that route alone', () => {
    for (const route of appRoutes) {
      const concrete = route.path.replace(/:(\w+)\??/g, (_m, name: string) => `Zq${name}9`);
      const [best, ...rest] = matchAll(compiled, concrete);
      expect(best?.path, concrete).toBe(route.path);
      // Any other route that fits ranks strictly lower (a parameter where this one has a literal).
      for (const other of rest) expect(other.rank, `${concrete} vs ${other.path}`).toBeLessThan(best.rank);
      // The same path in capitals and with a trailing "/" still lands there.
      expect(resolve(concrete.toUpperCase() + '/')?.path, concrete).toBe(route.path);
    }
  });

  it('resolves the optional segment both ways', () => {
    for (const route of appRoutes.filter((r) => r.path.includes('?'))) {
      const without = route.path.replace(/\/:\w+\?/g, '');
      expect(resolve(without)?.path).toBe(route.path);
    }
  });
});

describe('the menus against the route table', () => {
  // The only menu targets without a page: five Global Settings entries and the title bar's "Reports".
  const unrouted = ['/settings/0/company', '/settings/0/users', '/settings/0/printers', '/settings/0/permissions', '/settings/0/backup', '/rpt/0/list'];

  it('every sidebar and settings-menu link reaches a route, except the listed empty ones', () => {
    const links = [HOME_LINK, ...SUB_MENUS.flatMap((m) => m.entries.filter((e): e is MenuLinkEntry => e.kind === 'link')), ...SETTINGS_MENU];
    expect(links).toHaveLength(1 + 38 + 6);
    const missing = links.map((l) => l.path).filter((p) => resolve(p) === null);
    expect(missing).toEqual(unrouted);
  });
});
