// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MemoryRouter, Route, Routes, useNavigate } from 'react-router';
import { DatabaseCheckPage } from './DbCheckPage';
import type { SchemaCheck } from '../db/upgrade';

// The page is tested with checks of its own; the real upgrade has bridge tests.
vi.mock('../db/upgrade', () => ({ ensureCompanySchema: vi.fn() }));

/** A check whose answers the test hands out one by one. */
function controlledCheck() {
  const waiting: ((r: SchemaCheck) => void)[] = [];
  const check = () => new Promise<SchemaCheck>((resolve) => waiting.push(resolve));
  return { check, calls: () => waiting.length, answer: (r: SchemaCheck) => act(async () => waiting.shift()!(r)) };
}

function StartUp() {
  const navigate = useNavigate();
  return <button onClick={() => navigate(-1)}>start-up</button>;
}

function show(check: () => Promise<SchemaCheck>) {
  render(
    <MemoryRouter initialEntries={['/app/home/01', '/app/0/dbcheck']} initialIndex={1}>
      <Routes>
        <Route path="/" element={<StartUp />} />
        <Route path="/app/home/01" element={<p>home</p>} />
        <Route path="/app/0/dbcheck" element={<DatabaseCheckPage check={check} />} />
      </Routes>
    </MemoryRouter>,
  );
}

afterEach(cleanup);

describe('database check page', () => {
  it('waits for the check, then goes to the start-up route', async () => {
    const c = controlledCheck();
    show(c.check);
    expect(screen.getByText('Checking database...')).toBeTruthy();
    expect(screen.queryByRole('button')).toBeNull();
    await c.answer({ ok: true });
    // The check page was replaced: going back leads past it.
    fireEvent.click(screen.getByText('start-up'));
    expect(screen.getByText('home')).toBeTruthy();
  });

  it('shows a failure with a way to try again', async () => {
    const c = controlledCheck();
    show(c.check);
    await c.answer({ ok: false, error: 'The company database could not be opened.' });
    expect(screen.getByRole('alert').textContent).toContain('The company database could not be opened.');
    expect(screen.queryByText('Checking database...')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(screen.getByText('Checking database...')).toBeTruthy();
    expect(c.calls()).toBe(1);
    await c.answer({ ok: true });
    expect(screen.getByText('start-up')).toBeTruthy();
  });
});
