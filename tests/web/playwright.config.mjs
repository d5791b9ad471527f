// Browser tests of build/web/formkurve.html, in Debian's chromium (no browser download).
import { defineConfig } from '@playwright/test';

export default defineConfig({
  testDir: '.',
  testMatch: '*.test.mjs',
  timeout: 300_000,
  workers: 1,
  reporter: 'list',
  use: {
    browserName: 'chromium',
    launchOptions: { executablePath: process.env.FK_CHROMIUM || '/usr/bin/chromium' },
    viewport: { width: 1280, height: 900 },
    deviceScaleFactor: 1,
  },
});
