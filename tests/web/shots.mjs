// Pictures of the page for the docs: the title on a desktop, and on a phone
// standing and lying, with touch.
//   node tests/web/shots.mjs WWW_DIR OUT_DIR
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [webDir, outDir] = process.argv.slice(2);
const port = await new Promise((resolve) => {
  const s = net.createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
});
const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', webDir], { stdio: 'ignore' });
await new Promise((r) => setTimeout(r, 800));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tamberlo-shots-'));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: ['--no-sandbox', '--disable-gpu', '--force-color-profile=srgb', '--autoplay-policy=document-user-activation-required'] });
const views = {
  desktop: { width: 1366, height: 768, deviceScaleFactor: 1 },
  'phone-portrait': { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  'phone-landscape': { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
};
for (const [name, view] of Object.entries(views)) {
  const page = await browser.newPage();
  await page.setViewport(view);
  await page.goto(`http://127.0.0.1:${port}/index.html`);
  for (let i = 0; i < 300 && !(await page.evaluate(() => !!(window.Module && Module.calledRun))); ++i) await new Promise((r) => setTimeout(r, 100));
  const box = await page.evaluate(() => { const b = document.getElementById('cover').getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2]; });
  if (view.hasTouch) await page.touchscreen.tap(...box); else await page.mouse.click(...box);
  for (let i = 0; i < 100 && !(await page.evaluate(() => Module.tamberloState()?.ModeFlags.titleState === 10)); ++i) await new Promise((r) => setTimeout(r, 100));
  await new Promise((r) => setTimeout(r, 500));
  await page.screenshot({ path: path.join(outDir, `title-${name}.png`) });
  await page.close();
}
await browser.close();
server.kill();
fs.rmSync(profile, { recursive: true, force: true });
