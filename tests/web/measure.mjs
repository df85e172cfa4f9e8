// Measures a built page in headless Chromium, for release notes and for
// comparing two builds: the bytes and the time to the first title frame
// (locally and over a throttled line) and, while the hero walks, the display
// ticks that showed no new picture.
//   node tests/web/measure.mjs WWW_DIR SLOT_FILE [kbit/s ...]
// SLOT_FILE is a slot saved in the field (tests/web/run.sh makes one).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { watchTicks, tickReport } from './ticks.mjs';

const [webDir, slotFile, ...rates] = process.argv.slice(2);
if (!webDir || !slotFile) throw new Error('usage: node tests/web/measure.mjs WWW_DIR SLOT_FILE [kbit/s ...]');

const port = await new Promise((resolve) => {
  const s = net.createServer().listen(0, '127.0.0.1', () => {
    const { port } = s.address();
    s.close(() => resolve(port));
  });
});
const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', webDir],
                     { stdio: 'ignore' });
const url = `http://127.0.0.1:${port}/index.html`;
for (let i = 0; i < 100; ++i) {
  try { if ((await fetch(url)).ok) break; } catch { /* not yet */ }
  await new Promise((r) => setTimeout(r, 100));
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tamberlo-measure-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--force-color-profile=srgb',
         '--autoplay-policy=document-user-activation-required'],
});

async function until(page, fn, ms = 120000) {
  const end = Date.now() + ms;
  while (!(await page.evaluate(fn).catch(() => false))) {
    if (Date.now() > end) throw new Error(`timed out: ${fn}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}
const titleShown = () => window.Module && Module.tamberloState && Module.calledRun &&
                         Module.tamberloState()?.ModeFlags.titleState === 10;

// Bytes over the line and the time from navigation to the cover that asks
// for the first input, then to the title after an immediate click.
async function load(context, kbit, warm) {
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 800 });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  if (kbit) {
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: kbit * 1000 / 8, uploadThroughput: kbit * 1000 / 8,
    });
  }
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  const start = Date.now();
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await until(page, () => window.Module && Module.calledRun);
  const ready = Date.now() - start;
  await page.click('#cover').catch(() => {});
  await until(page, titleShown);
  const title = Date.now() - start;
  // The service worker's copy is in place before the next visit.
  await until(page, () => navigator.serviceWorker?.controller || !window.isSecureContext || !('serviceWorker' in navigator) ||
                          !document.querySelector('link[rel=manifest]'));
  await page.close();
  return { line: kbit ? `${kbit} kbit/s` : 'local', visit: warm ? 'second' : 'first', bytes, readyMs: ready, titleMs: title };
}

for (const kbit of process.env.SKIP_LOAD ? [] : [0, ...rates.map(Number)]) {
  // A profile of its own: the first visit finds nothing kept.
  const context = await browser.createBrowserContext();
  console.log(JSON.stringify(await load(context, kbit, false)));
  console.log(JSON.stringify(await load(context, kbit, true)));
  await context.close();
}

// Ten seconds of walking left and right in the field.
const page = await browser.newPage();
await page.setViewport({ width: 900, height: 800 });
await page.evaluateOnNewDocument(watchTicks);
await page.goto(url, { waitUntil: 'load' });
await until(page, () => window.Module && Module.calledRun);
await page.click('#cover').catch(() => {});
await until(page, titleShown);
const client = await page.createCDPSession();
const { root } = await client.send('DOM.getDocument', { depth: 0 });
const { nodeId } = await client.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#importFile' });
await client.send('DOM.setFileInputFiles', { nodeId, files: [path.resolve(slotFile)] });
await until(page, () => document.getElementById('status').textContent.includes('読み込みました'));
async function pressUntil(key, check) {
  for (let i = 0; i < 40 && !(await page.evaluate(check)); ++i) {
    await page.keyboard.press(key, { delay: 30 });
    await new Promise((r) => setTimeout(r, 150));
  }
}
// CONTINUE, slot 1, yes.
await pressUntil('ArrowDown', () => Module.tamberloState().cursorY === 320);
await pressUntil('KeyZ', () => Module.tamberloState().ModeFlags.loadState === 10);
await pressUntil('KeyZ', () => Module.tamberloState().ModeFlags.titleState === 0);
const before = await page.evaluate(() => Module.tamberloState());
console.log(JSON.stringify({ map: before.map.name, frameWait: before.FrameWait, modes: before.ModeFlags }));
await page.evaluate(() => { window.tamberloTicks.reset(); Module.tamberloFrameTimes(); });
for (let i = 0; i < 10; ++i) {
  const key = i % 2 ? 'ArrowRight' : 'ArrowLeft';
  await page.keyboard.down(key);
  await new Promise((r) => setTimeout(r, 1000));
  await page.keyboard.up(key);
}
const after = await page.evaluate(() => ({ s: Module.tamberloState(), t: Module.tamberloFrameTimes() }));
console.log(JSON.stringify({ scroll: [after.s.scrollX, after.s.scrollY], frames: after.s.frameCount - before.frameCount, times: after.t, battle: after.s.ModeFlags.battleStep }));
console.log(JSON.stringify(tickReport(await page.evaluate(() => window.tamberloTicks.take()))));
await browser.close();
server.kill();
fs.rmSync(profile, { recursive: true, force: true });
