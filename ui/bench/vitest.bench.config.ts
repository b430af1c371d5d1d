import { defineConfig } from 'vitest/config';

// Scripts that print speed figures; they check results, never times.
export default defineConfig({
  test: {
    root: new URL('..', import.meta.url).pathname,
    include: ['bench/**/*.bench.ts'],
    environment: 'node',
    // One at a time: figures taken while another benchmark runs are the other's too.
    fileParallelism: false,
    testTimeout: 300000,
    hookTimeout: 60000,
  },
});
