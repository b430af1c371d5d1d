import { defineConfig } from 'vitest/config';

// End-to-end tests: the real executable under Xvfb, driven by WebKitWebDriver.
export default defineConfig({
  test: {
    include: ['**/*.e2e.test.ts'],
    exclude: ['node_modules/**', 'dist/**'],
    environment: 'node',
    testTimeout: 60000,
    hookTimeout: 120000,
    fileParallelism: false,
  },
});
