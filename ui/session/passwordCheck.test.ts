import { describe, expect, it } from 'vitest';
import { parseStoredHash, verifyPassword } from './passwordCheck';

// PBKDF2-HMAC-SHA256 of "password" with salt "salt", 1 and 4096 rounds (the stand-in's own test vectors).
const ONE = 'pbkdf2-sha256$1$c2FsdA==$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=';
const MANY = 'pbkdf2-sha256$4096$c2FsdA==$xeR41ZKIyEGqUw22hFxMjZYok6ABzk4RpJY4c6qYE0o=';

describe('verifyPassword', () => {
  it('accepts exactly the password behind the hash', async () => {
    expect(await verifyPassword('password', ONE)).toBe(true);
    expect(await verifyPassword('password', MANY)).toBe(true);
    for (const typed of ['Password', 'password ', ' password', 'passwor', ''])
      expect(await verifyPassword(typed, MANY)).toBe(false);
  });

  it('never accepts a record without a usable hash, a stored plain password included', async () => {
    for (const stored of [
      'password',
      undefined,
      null,
      42,
      'pbkdf2-sha1$1$c2FsdA==$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=',
      'pbkdf2-sha256$0$c2FsdA==$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=',
      'pbkdf2-sha256$99999999$c2FsdA==$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=',
      'pbkdf2-sha256$1$$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=',
      'pbkdf2-sha256$1$c2FsdA==$Eg+2',
      'pbkdf2-sha256$1$c2F*dA==$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=',
    ]) {
      expect(parseStoredHash(stored)).toBeNull();
      expect(await verifyPassword(String(stored), stored)).toBe(false);
    }
  });
});
