import { defineConfig } from 'vitest/config';

// Tests of the interface's code against the real host services, through the
// headless bridge (platewise-bridge). They need the host to be built.
export default defineConfig({
  test: {
    include: ['**/*.bridge.test.ts'],
    exclude: ['node_modules/**', 'dist/**'],
    environment: 'node',
    testTimeout: 30000,
    hookTimeout: 60000,
  },
});
