import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

export default defineConfig({
  plugins: [react()],
  base: '/',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    // The host embeds the build: one script and one style sheet, and the
    // spreadsheet library in a script of its own, loaded on first use.
    rollupOptions: { output: { manualChunks: undefined } },
  },
  test: {
    include: ['**/*.test.ts', '**/*.test.tsx'],
    exclude: ['node_modules/**', 'dist/**', '**/*.e2e.test.ts', '**/*.bridge.test.ts'],
    environment: 'node',
  },
});
