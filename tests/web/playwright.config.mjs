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
    // The picture at 1:1 with the menu button beside it, so that screenshots compare pixel
    // for pixel; tests of other sizes make their own.
    viewport: { width: 1050, height: 713 },
    deviceScaleFactor: 1,
  },
});
