// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createAppStore } from '../frame/store';
import { closeWindow } from '../platform/window';
import { SignInPage } from './SignInPage';

vi.mock('../platform/window', () => ({ closeWindow: vi.fn(async () => null), maximizeWindow: vi.fn(async () => null) }));

function renderPage() {
  render(
    <Provider store={createAppStore()}>
      <MemoryRouter initialEntries={['/usr/sign/in']}>
        <SignInPage />
      </MemoryRouter>
    </Provider>,
  );
  return {
    phone: screen.getByPlaceholderText('Enter registered phone number'),
    password: screen.getByPlaceholderText('Enter your password'),
    button: screen.getByRole('button', { name: 'Sign in' }),
  };
}

afterEach(cleanup);

describe('the sign-in form', () => {
  it('starts on the phone field, moves with Enter, and reports only the missing phone', async () => {
    const { phone, password, button } = renderPage();
    expect(screen.getByText('SIGN-IN')).toBeTruthy();
    expect(document.activeElement).toBe(phone);
    fireEvent.keyDown(phone, { key: 'Enter' });
    expect(document.activeElement).toBe(password);
    fireEvent.keyDown(password, { key: 'Enter' });
    expect(document.activeElement).toBe(button);

    fireEvent.click(button);
    await waitFor(() => expect(screen.getByRole('alert').textContent).toBe('Phone No is missing'));
    expect(screen.queryByText('Password is missing')).toBeNull();
    expect(document.activeElement).toBe(phone);
    expect(screen.getByRole('button', { name: 'SIGN IN' })).toBeTruthy();

    fireEvent.change(phone, { target: { value: '9876543210' } });
    fireEvent.click(screen.getByRole('button', { name: 'SIGN IN' }));
    await waitFor(() => expect(screen.getByRole('alert').textContent).toBe('Password is missing'));
    expect(document.activeElement).toBe(password);
    expect((phone as HTMLInputElement).value).toBe('9876543210');
  });

  it('closes the window from its exit button and with Ctrl+F4', () => {
    renderPage();
    fireEvent.click(screen.getByRole('button', { name: 'EXIT APPLICATION [Ctrl+F4]' }));
    fireEvent.keyDown(document, { key: 'F4', ctrlKey: true });
    expect(closeWindow).toHaveBeenCalledTimes(2);
  });
});
