// The floor in the real window: dining tables made through the form, shown
// on the dashboard and filtered by type; a waiter added through the form.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startApp, stopDisplay, type App } from '../testing/e2e';
import { sleep, until } from '../testing/waitUntil';

const SESSION = JSON.stringify({ id: 'U1', companyId: 'FLOOR1', companyName: 'Spice Route Kitchen', lastActive: Date.now() });

let app: App;

beforeAll(async () => {
  app = await startApp({ localStorage: { 'platewise.softuser': SESSION } });
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});



/** Clicks the button with exactly this text. */
async function press(label: string): Promise<void> {
  for (const el of await app.findAll('button')) {
    if ((await app.text(el)).trim() === label) return app.click(el);
  }
  throw new Error(`no button "${label}"`);
}

const texts = (css: string) => app.executeScript<string[]>('return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent.trim())', [css]);
const cardNames = () => texts('.pw-kot-card-name');

async function addTable(name: string, type: string): Promise<void> {
  await press('NEW TABLE');
  await app.waitFor('[data-page="TableFormPage"] input[name="table_name"]');
  await app.type('input[name="table_name"]', name);
  await app.type('input[name="table_type"]', type);
  await press('SAVE');
  await app.waitFor('[data-page="DiningTablesPage"]');
}

describe('the floor in the window', () => {
  it('opens on an empty dashboard after the start-up check', async () => {
    await app.open('/');
    await app.waitFor('[data-page="RestaurantDashboardPage"]', 20000);
    await until(() => texts('.pw-kot-empty'), ['No tables found...']);
  });

  it('keeps three tables of two types, stored upper-case', async () => {
    await app.open('/rtbl/0/list');
    await app.waitFor('[data-page="DiningTablesPage"]');
    await addTable('t1', 'hall');
    await addTable('t2', 'Hall');
    await addTable('r1', 'roof top');
    await until(() => texts('[data-page="DiningTablesPage"] .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(2)'), ['T1', 'T2', 'R1']);
    await until(() => texts('[data-page="DiningTablesPage"] .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(3)'), ['HALL', 'HALL', 'ROOF TOP']);
  });

  it('shows the tables on the dashboard, filtered by type', async () => {
    await app.open('/app/home/01');
    await app.waitFor('[data-page="RestaurantDashboardPage"]');
    await until(cardNames, ['T1', 'T2', 'R1']);
    expect(await texts('[data-type-button]')).toEqual(['HALL', 'ROOF TOP']);
    expect(await texts('.pw-kot-card .pw-kot-badge')).toEqual(['Available', 'Available', 'Available']);
    await until(() => texts('.pw-footer-bar .pw-stat'), ['Occupied Table :0', 'Empty Table :3', "Today's KOT :0", 'Pending KOT :0']);

    await app.click('[data-type-button="ROOF TOP"]');
    await until(cardNames, ['R1']);
    await app.click('[data-type-button="HALL"]');
    await until(cardNames, ['T1', 'T2']);
    await press('VIEW TABLES');
    await until(cardNames, ['T1', 'T2', 'R1']);
    // A picture of the floor for a look by eye, when asked for.
    if (process.env.PLATEWISE_FLOOR_SHOT) {
      await sleep(500);
      await app.screenshot(process.env.PLATEWISE_FLOOR_SHOT);
    }
  });

  it('adds a waiter, refusing a save without a name', async () => {
    await app.open('/waiters/0/list');
    await app.waitFor('[data-page="WaiterListPage"]');
    await press('ADD NEW WAITER');
    await app.waitFor('[data-page="WaiterFormPage"] input[name="waiter_name"]');
    expect(await texts('.pw-kot-form-title')).toEqual(['New Waiter']);
    await press('CREATE');
    await until(() => texts('.pw-kot-message'), ['Waiter name is required.']);
    await app.type('input[name="waiter_name"]', 'asha rani');
    await app.type('input[name="waiter_code"]', 'w01');
    await app.type('input[name="contact_no"]', '98450 12345');
    await press('CREATE');
    await app.waitFor('[data-page="WaiterListPage"]');
    await until(() => texts('[data-page="WaiterListPage"] .pw-grid-body .pw-grid-td'), ['1', 'ASHA RANI', 'W01', '98450 12345', 'INACTIVE', '']);
    await until(() => texts('.pw-footer-bar .pw-stat'), ['TOTAL STAFF :1', 'ACTIVE NOW :0']);
  });
});
