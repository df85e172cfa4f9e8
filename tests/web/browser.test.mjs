// Plays the browser build in headless Chromium, under the browser's real
// autoplay policy: the title's pixels against the headless runner's, a new
// game saved, the page reloaded and the game continued, the time the frames
// take, a desktop slot file brought in, a save the browser cannot keep, two
// tabs, a first input that may not start sound, a hidden tab, the licence
// the page states and carries, a picture on every display tick while
// walking, the loading bar, a failed download and the offline copy, every
// save in one file and the question before leaving, a phone's touch pad and
// layout, and whole-multiple scaling.
//
// TAMBERLO_WEB_DIR    the built page (build-web/www)
// TAMBERLO_TITLE_PNG  the headless runner's capture of the title menu
// TAMBERLO_SLOT_FILE  a slot the desktop game saved (gold 4321, companion row 2)
// TAMBERLO_INN_SLOT   a slot saved facing the innkeeper of クエール村 (gold 100)
// TAMBERLO_HIDEOUT_SLOT a slot saved in the hideout (no battles while walking)
// TAMBERLO_NATIVE_MS  optional: the native headless frame time, for the ratio
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';
import { watchTicks, tickReport } from './ticks.mjs';

const webDir = process.env.TAMBERLO_WEB_DIR;
const titlePng = process.env.TAMBERLO_TITLE_PNG;
const slotFile = process.env.TAMBERLO_SLOT_FILE;
const innSlot = process.env.TAMBERLO_INN_SLOT;
const hideoutSlot = process.env.TAMBERLO_HIDEOUT_SLOT;
assert.ok(webDir && fs.existsSync(path.join(webDir, 'index.html')), 'TAMBERLO_WEB_DIR must hold the built page');
assert.ok(titlePng && fs.existsSync(titlePng), 'TAMBERLO_TITLE_PNG must name the headless title capture');
assert.ok(slotFile && fs.existsSync(slotFile), 'TAMBERLO_SLOT_FILE must name a slot file saved by the desktop game');
assert.ok(innSlot && fs.existsSync(innSlot), 'TAMBERLO_INN_SLOT must name the slot saved at the inn');
assert.ok(hideoutSlot && fs.existsSync(hideoutSlot), 'TAMBERLO_HIDEOUT_SLOT must name the slot saved in the hideout');

let server;
let browser;
let url;
let profile;

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

async function waitForServer(address) {
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(address)).ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`the page server did not answer at ${address}`);
}

before(async () => {
  const port = await freePort();
  server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', webDir], {
    stdio: 'ignore',
  });
  url = `http://127.0.0.1:${port}/index.html`;
  await waitForServer(url);
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tamberlo-chromium-'));
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      // The policy that holds Web Audio in headless Chromium too: sound only
      // after the player's own activation.
      '--force-color-profile=srgb', '--autoplay-policy=document-user-activation-required',
    ],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

// The test's own look-ups run in the page without counting as the player's
// activation: puppeteer's evaluate and waitForFunction do count (they pass
// userGesture), and would let the page start sound the player never allowed.
const sessions = new WeakMap();
async function run(page, fn, ...args) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  const { result, exceptionDetails } = await sessions.get(page).send('Runtime.evaluate', {
    expression: `(${fn})(...${JSON.stringify(args)})`,
    returnByValue: true,
    awaitPromise: true,
  });
  if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
  return result.value;
}

async function waitUntil(page, fn, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    let ok = false;
    try {
      ok = await run(page, fn);
    } catch {
      // a page being reloaded
    }
    if (ok) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const coverText = (page) => run(page, () => document.getElementById('cover')?.hidden ? '' :
  document.getElementById('coverText')?.textContent ?? '');

// Waits until the game's runtime is up (the page waits for the first input then).
async function runtimeUp(page) {
  await waitUntil(page, () => window.Module && Module.calledRun, 60000);
}

// A page whose console errors, uncaught exceptions and failed requests fail
// the test. The game starts with a click on the page's cover unless start is false.
async function openPage(problems, setup, start = true, viewport = { width: 900, height: 800, deviceScaleFactor: 1 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`response: ${r.url()} ${r.status()}`);
  });
  if (setup) await page.evaluateOnNewDocument(setup);
  await page.goto(url, { waitUntil: 'load' });
  if (start) await clickToStart(page);
  return page;
}

async function clickToStart(page) {
  await runtimeUp(page);
  if (!(await run(page, () => !!document.getElementById('cover')))) return;  // a page from before the cover: already playing
  await waitUntil(page, () => !document.getElementById('cover').hidden);
  await page.click('#cover');
}

const state = (page) => run(page, () => (window.Module && Module.tamberloState ? Module.tamberloState() : null));

// A hang still fails, but a page starved of the processor on a busy machine
// gets a minute; waits over five seconds are reported so they can be seen.
async function waitFor(page, what, check, ms = 60000) {
  const start = Date.now();
  const end = start + ms;
  let last = null;
  while (Date.now() < end) {
    try {
      last = await state(page);
    } catch {
      last = null;  // the runtime is still starting
    }
    if (last && check(last)) {
      const took = Date.now() - start;
      if (took > 5000) console.log(`# slow: ${what} took ${took} ms`);
      return last;
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last?.ModeFlags)}`);
}

const frameCount = (page) => run(page, () => Module.tamberloState().frameCount);

// Waits until the game has run `frames` frames more than `since`.
async function framesPass(page, since, frames) {
  await waitFor(page, `${frames} frames`, (s) => s.frameCount >= since + frames);
}

// One press, shorter than a frame: the page counts it for exactly one frame.
// Returns once the game has run the frame that saw it and one more. A number
// is a button of the test's gamepad.
async function press(page, code, holdMs = 30) {
  if (typeof code === 'number') return padPress(page, code);
  const before = await frameCount(page);
  await page.keyboard.down(code);
  await new Promise((r) => setTimeout(r, holdMs));
  await page.keyboard.up(code);
  await framesPass(page, before, 2);
}

// Presses a key until the state satisfies check.
async function pressUntil(page, code, what, check, tries = 40) {
  for (let i = 0; i < tries; ++i) {
    if (check(await state(page))) return;
    await press(page, code);
  }
  const s = await state(page);
  assert.ok(check(s), `pressing ${code} never reached ${what}: ${JSON.stringify(s.ModeFlags)}`);
}

function decodePng(buffer) {
  return PNG.sync.read(buffer);
}

// Pixels whose colour differs between two pictures of the same size.
function differingPixels(a, b) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  let n = 0;
  for (let i = 0; i < a.width * a.height * 4; i += 4) {
    if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) ++n;
  }
  return n;
}

test('title pixels, new game, save, reload, continue', async () => {
  const problems = [];
  let page = await openPage(problems, null, false);
  // No sound and no game before the player's first key: the page asks for one.
  await runtimeUp(page);
  assert.equal(await coverText(page), 'クリックまたはキーを押してください');
  assert.equal(await run(page, () => Module.tamberloAudio || null), null);
  // The page states the licence and carries it beside itself.
  assert.match(await run(page, () => document.getElementById('licence').textContent), /MIT.*CC BY 4\.0.*GPL-2/s);
  for (const [file, text] of [['LICENSE.txt', 'MIT License'], ['GPL-2.txt', 'GNU GENERAL PUBLIC LICENSE']])
    assert.ok((await (await fetch(new URL(file, url))).text()).includes(text), file);
  // The first key is one the game ignores; it starts the game and its sound,
  // and moves no cursor (the title below is the headless runner's, cursor and all).
  await page.keyboard.down('KeyQ');
  await page.keyboard.up('KeyQ');
  await waitFor(page, 'the title menu', (s) => s.ModeFlags.titleState === 10);
  assert.equal(await coverText(page), '');
  await new Promise((r) => setTimeout(r, 300));

  // The canvas shown at its own size is the back buffer pixel for pixel.
  await run(page, () => {
    const box = document.getElementById('screen');
    box.style.width = '640px';
    box.style.minWidth = '640px';
  });
  const canvas = await page.$('#canvas');
  const shot = decodePng(await canvas.screenshot({ type: 'png' }));
  const expected = decodePng(fs.readFileSync(titlePng));
  assert.equal(differingPixels(shot, expected), 0, 'the title differs from the headless capture');
  // Scaled to twice the size, every back-buffer pixel is a 2x2 block (nearest neighbour).
  await run(page, () => {
    const box = document.getElementById('screen');
    box.style.width = '1280px';
    box.style.minWidth = '1280px';
  });
  await page.setViewport({ width: 1300, height: 1100, deviceScaleFactor: 1 });
  const big = decodePng(await (await page.$('#canvas')).screenshot({ type: 'png' }));
  assert.equal(big.width, 1280);
  let blocky = 0;
  for (let y = 0; y < 480; y += 7) {
    for (let x = 0; x < 640; x += 5) {
      const e = (y * 640 + x) * 4;
      const g = (y * 2 * 1280 + x * 2 + 1281) * 4;  // the block's lower right pixel
      if (big.data[g] === expected.data[e] && big.data[g + 1] === expected.data[e + 1] &&
          big.data[g + 2] === expected.data[e + 2]) ++blocky;
    }
  }
  assert.equal(blocky, Math.ceil(480 / 7) * Math.ceil(640 / 5), 'the scaled title is not nearest-neighbour');

  // The mixer plays from the first key on.
  const cursorBefore = (await state(page)).cursorY;
  await press(page, 'KeyQ');
  await new Promise((r) => setTimeout(r, 500));
  const audio = await run(page, () => ({
    state: Module.tamberloAudio.context.state,
    rate: Module.tamberloAudio.context.sampleRate,
    time: Module.tamberloAudio.context.currentTime,
    worklet: Module.tamberloAudio.node instanceof AudioWorkletNode,
    mixedAhead: Module.tamberloAudio.sent / 44100 - Module.tamberloAudio.context.currentTime,
  }));
  console.log('# audio ' + JSON.stringify(audio));
  assert.equal(audio.rate, 44100);
  assert.equal(audio.state, 'running');
  // The mix goes to an AudioWorklet, fed a little ahead of what is heard.
  assert.equal(audio.worklet, true);
  assert.ok(audio.mixedAhead > 0 && audio.mixedAhead < 0.2, `mixed ${audio.mixedAhead} s ahead`);
  assert.equal((await state(page)).cursorY, cursorBefore, 'the first key moved the title cursor');
  // NEW GAME (the top item), the name あ, into the hideout. On a busy machine a
  // short press can span two menu frames, so up is pressed until the cursor is there.
  await pressUntil(page, 'ArrowUp', 'NEW GAME', (t) => t.ModeFlags.titleState === 10 && t.cursorY === 300);
  await pressUntil(page, 'KeyZ', 'the name entry', (s) => s.ModeFlags.titleState === 20);
  // The first letter: pressed again only if a press was lost, and never doubled.
  await pressUntil(page, 'KeyZ', 'one letter', (s) => s.front.nameLength >= 1, 5);
  assert.equal((await state(page)).front.nameLength, 1, 'one letter');
  await pressUntil(page, 'ArrowDown', 'the confirm button', (s) => s.cursorY === 400);
  await pressUntil(page, 'KeyZ', 'the hideout', (s) => s.ModeFlags.titleState === 0);
  let s = await state(page);
  assert.equal(s.party[0].name, 'あ');
  assert.equal(s.map.name, 'アジト');
  await pressUntil(page, 'KeyZ', 'the end of the greeting', (t) => t.ModeFlags.conversationState === 0);

  // The command menu, セーブ, slot 1, yes.
  await pressUntil(page, 'KeyX', 'the command menu', (t) => t.ModeFlags.menuState > 0);
  await pressUntil(page, 'ArrowDown', 'セーブ', (t) => t.cursorIndex === 4);
  await pressUntil(page, 'KeyZ', 'the slot list', (t) => t.ModeFlags.saveState === 10);
  await pressUntil(page, 'KeyZ', 'the question', (t) => t.ModeFlags.saveState === 15);
  await pressUntil(page, 'KeyZ', 'the save', (t) => t.ModeFlags.saveState === 100);
  const saved = await state(page);
  const size = await run(page, () => FS.readFile('/Save/Save01.dat').length);
  assert.equal(size, 24586);
  await pressUntil(page, 'KeyX', 'the slot list again', (t) => t.ModeFlags.saveState === 10);
  await pressUntil(page, 'KeyX', 'the command menu again', (t) => t.ModeFlags.saveState === 0);

  // A reload starts from the title; CONTINUE finds slot 1 in the browser's database.
  await page.reload({ waitUntil: 'load' });
  await clickToStart(page);
  await waitFor(page, 'the title menu after the reload', (t) => t.ModeFlags.titleState === 10);
  s = await state(page);
  assert.notEqual(s.party[0].name, 'あ', 'a reload starts afresh');
  await pressUntil(page, 'KeyZ', 'the load screen', (t) => t.ModeFlags.loadState === 10);
  s = await state(page);
  assert.equal(s.front.slotSummaries[0].present, 0, 'slot 1 is listed after the reload');
  await pressUntil(page, 'KeyZ', 'the question', (t) => t.ModeFlags.loadState === 15);
  await pressUntil(page, 'KeyZ', 'the loaded game', (t) => t.ModeFlags.titleState === 0 && t.ModeFlags.loadState === 0);
  s = await state(page);
  assert.equal(s.party[0].name, 'あ');
  for (const key of ['mapNumber', 'scrollX', 'scrollY', 'Gold', 'partyMode', 'companionRow'])
    assert.equal(s[key], saved[key], key);
  assert.equal(s.FrameWait, 16);

  // The frames of the field while the hero walks about.
  await run(page, () => Module.tamberloFrameTimes());
  for (const code of ['ArrowLeft', 'ArrowRight', 'ArrowLeft', 'ArrowRight']) await press(page, code, 1000);
  const times = await run(page, () => Module.tamberloFrameTimes());
  s = await state(page);
  const native = Number(process.env.TAMBERLO_NATIVE_MS || 0);
  console.log(`# web frame while walking: mean ${times.meanMs.toFixed(3)} ms, longest ${times.maxMs.toFixed(3)} ms, ` +
              `${times.frames} frames, one every ${times.intervalMs.toFixed(2)} ms` +
              (native > 0 ? `; native headless ${native.toFixed(3)} ms, ratio ${(times.meanMs / native).toFixed(1)}` : ''));
  assert.ok(times.frames > 100, 'the field ran its frames');
  assert.ok(times.meanMs < 16, 'a field frame fits in its 16 ms');
  assert.ok(times.intervalMs > 15 && times.intervalMs < 20, `frames are paced at 16 ms, not ${times.intervalMs}`);

  assert.deepEqual(problems, []);
  await page.close();
});

// Brings a slot file into slot `slot` (0-9) through the page's menu.
async function importSlot(page, slot, file) {
  await run(page, (value) => {
    const select = document.getElementById('slot');
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  }, String(slot));
  if (!sessions.has(page)) await run(page, () => 0);
  const client = sessions.get(page);
  const { root } = await client.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await client.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#importFile' });
  await client.send('DOM.setFileInputFiles', { nodeId, files: [path.resolve(file)] });
}

const keyboard = { ok: 'KeyZ', cancel: 'KeyX', down: 'ArrowDown' };
const gamepad = { ok: 0, cancel: 1, down: 13 };

async function continueSlot(page, slot, keys = keyboard) {
  await waitFor(page, 'the title menu', (s) => s.ModeFlags.titleState === 10);
  // A slot brought in at the title leaves the cursor on NEW GAME.
  await pressUntil(page, keys.down, 'CONTINUE', (t) => t.cursorY === 320);
  await pressUntil(page, keys.ok, 'the load screen', (t) => t.ModeFlags.loadState === 10);
  await pressUntil(page, keys.down, `slot ${slot + 1}`, (t) => t.cursorIndex === slot);
  await pressUntil(page, keys.ok, 'the question', (t) => t.ModeFlags.loadState === 15);
  await pressUntil(page, keys.ok, 'the loaded game', (t) => t.ModeFlags.titleState === 0 && t.ModeFlags.loadState === 0);
  return state(page);
}

test('a slot file of the desktop game moves into the browser and back', async () => {
  const problems = [];
  const desktop = fs.readFileSync(slotFile);
  let page = await openPage(problems);
  await waitFor(page, 'the title menu', (s) => s.ModeFlags.titleState === 10);
  await importSlot(page, 2, slotFile);
  await waitUntil(page, () => document.getElementById('status').textContent.includes('冒険の書3に読み込みました'));
  // Not a slot file: refused, and slot 4 stays empty.
  await importSlot(page, 3, titlePng);
  await waitUntil(page, () => document.getElementById('status').textContent.includes('ファイルではありません'));
  await page.reload({ waitUntil: 'load' });
  await clickToStart(page);
  const s = await continueSlot(page, 2);
  assert.equal(s.Gold, 4321);
  assert.equal(s.companionRow, 2);
  assert.equal(s.front.slotSummaries[3].present, 255);
  // What the page's export hands out is the same file, byte for byte.
  const exported = await run(page, () => Array.from(FS.readFile(Module.ccall('WebSlotPath', 'string', ['number'], [2]))));
  assert.deepEqual(Buffer.from(exported), desktop);
  assert.deepEqual(problems, []);
  await page.close();
});

// A gamepad in the browser's standard layout, driven by the test (set up in
// the page before its scripts). The game reads the pads once a frame: a
// press lasts for one reading.
function fakePad() {
  const pad = {
    id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  let pressed = -1;
  let readings = 0;
  window.testPadPress = (b) => { pressed = b; readings = 0; };
  window.testPadReadings = () => readings;
  navigator.getGamepads = () => {
    pad.buttons.forEach((button, i) => { button.pressed = i === pressed; button.value = i === pressed ? 1 : 0; });
    if (pressed >= 0 && ++readings >= 1) pressed = -1;
    return [pad];
  };
}

// One gamepad press, read by the page once.
async function padTap(page, button) {
  await run(page, (b) => testPadPress(b), button);
  await waitUntil(page, () => testPadReadings() >= 1);
}

// A gamepad press the game has seen, and one more frame.
async function padPress(page, button) {
  await padTap(page, button);
  await framesPass(page, await frameCount(page), 1);
}

test('a gamepad opens the gallery; the mouse works it on a scaled, letterboxed canvas', async () => {
  const problems = [];
  const page = await openPage(problems, fakePad);
  await waitFor(page, 'the title menu', (s) => s.ModeFlags.titleState === 10);
  await padPress(page, 13);  // d-pad down: CONTINUE to GALLERY
  await waitFor(page, 'GALLERY', (s) => s.cursorIndex === 2);
  await padPress(page, 0);   // A
  await waitFor(page, 'the gallery', (s) => s.ModeFlags.galleryMode === 1);

  // A box wider than 4:3: the picture is 800x600, 100 px in from the left.
  await run(page, () => {
    const box = document.getElementById('screen');
    box.style.width = '1000px';
    box.style.height = '600px';
    box.style.aspectRatio = 'auto';
  });
  const rect = await run(page, () => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  assert.equal(rect.width, 1000);
  const at = (x, y) => [rect.left + 100 + x * 1.25, rect.top + y * 1.25];
  // Over 音楽無し (535-625, 330-350 in the picture), then a click on it.
  await page.mouse.move(...at(580, 340));
  await waitFor(page, 'the pointer on 音楽無し', (s) => s.front.hoverPage === 1 && s.front.hoverIndex === 3);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 40));
  await page.mouse.up();
  await waitFor(page, 'music off for scenes', (s) => s.front.sceneMusicOff === 1);
  // Just outside the picture's left edge points at nothing.
  await page.mouse.move(rect.left + 50, rect.top + 300);
  await waitFor(page, 'the pointer on nothing', (s) => s.front.hoverPage === 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a save the browser cannot keep says so', async () => {
  const problems = [];
  // The browser refuses to store anything more (a full disk, say).
  const page = await openPage(problems, () => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  await continueSlot(page, 2);
  // Leaving the load screen writes the option file: the page says it was not kept.
  await waitUntil(page, () => document.getElementById('status').textContent === 'セーブに失敗しました。');
  await pressUntil(page, 'KeyX', 'the command menu', (t) => t.ModeFlags.menuState > 0);
  await pressUntil(page, 'ArrowDown', 'セーブ', (t) => t.cursorIndex === 4);
  await pressUntil(page, 'KeyZ', 'the slot list', (t) => t.ModeFlags.saveState === 10);
  await pressUntil(page, 'KeyZ', 'the question', (t) => t.ModeFlags.saveState === 15);
  await pressUntil(page, 'KeyZ', 'the failure', (t) => t.ModeFlags.saveState === 90);
  await pressUntil(page, 'KeyZ', 'the command menu', (t) => t.ModeFlags.saveState === 0);
  assert.deepEqual(problems, []);
  await page.close();
});

// The keys of the page's save database, and a record copied under another
// key behind the game's back, as another writer would.
const storedKeys = (page) => run(page, () => new Promise((resolve, reject) => {
  const open = indexedDB.open('/Save');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const keys = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => { open.result.close(); resolve(keys.result); };
  };
}));
const copyRecord = (page, from, to) => run(page, (from, to) => new Promise((resolve, reject) => {
  const open = indexedDB.open('/Save');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
    const store = tx.objectStore('FILE_DATA');
    const get = store.get(from);
    get.onsuccess = () => store.put(get.result, to);
    tx.oncomplete = () => { open.result.close(); resolve(true); };
    tx.onerror = () => reject(tx.error);
  };
}), from, to);

test('two tabs: the second is told, takes the game over, and deletes no save', async () => {
  const problems = [];
  const a = await openPage(problems);
  await waitFor(a, 'the title menu in tab A', (s) => s.ModeFlags.titleState === 10);
  // Tab B opens while A has the game.
  const b = await openPage(problems, null, false);
  await waitUntil(b, () => document.getElementById('coverText')?.textContent.includes('別のタブ') ||
                                (window.Module && Module.calledRun), 60000);
  const told = (await coverText(b)).includes('このゲームは別のタブで開いています');
  // Tab A keeps a save in slot 7 (the desktop slot brought in).
  await importSlot(a, 6, slotFile);
  await waitUntil(a, () => document.getElementById('status').textContent.includes('冒険の書7に読み込みました') &&
                                !Module._WebStoreBusy());
  // B takes the game over: A stops and says so.
  if (told) {
    await b.click('#coverButton');
    await waitUntil(a, () => document.getElementById('coverText').textContent.includes('このタブは止まりました'));
    const stoppedAt = await frameCount(a);
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await frameCount(a), stoppedAt, 'the stopped tab runs no frames');
  } else {
    await clickToStart(b);
  }
  // In B: CONTINUE lists A's save; backing out writes the option file. A
  // slot 10 written behind B's back is not B's to remove either.
  await waitFor(b, 'the title menu in tab B', (s) => s.ModeFlags.titleState === 10);
  await pressUntil(b, 'KeyZ', 'the load screen', (t) => t.ModeFlags.loadState === 10);
  assert.equal((await state(b)).front.slotSummaries[6].present, 0, 'tab B lists the save tab A made');
  await copyRecord(b, '/Save/Save07.dat', '/Save/Save10.dat');
  await pressUntil(b, 'KeyX', 'the title menu again', (t) => t.ModeFlags.loadState === 0);
  await waitUntil(b, () => !Module._WebStoreBusy());
  const keys = await storedKeys(b);
  for (const key of ['/Save/Option.Dat', '/Save/Save07.dat', '/Save/Save10.dat']) assert.ok(keys.includes(key), key);
  await a.close();
  // The next visit still has every save.
  await b.reload({ waitUntil: 'load' });
  await clickToStart(b);
  const s = await continueSlot(b, 6);
  assert.equal(s.Gold, 4321, 'slot 7 is still there after the other tab wrote the options');
  assert.equal(s.front.slotSummaries[9].present, 0, 'slot 10 is still there');
  assert.ok(told, 'the second tab was told that another tab has the game');
  assert.deepEqual(problems, []);
  await b.close();
});

// Inputs that are not the player's activation start no sound: the game must
// not wait on sound that never plays. Slot 6 holds a save at the inn.
const firstInputs = [
  {
    name: 'a gamepad button first, then only the gamepad',
    keys: gamepad,
    first: (page) => padTap(page, 1),
  },
  {
    name: 'Alt+Enter first, then the keyboard',
    keys: keyboard,
    first: async (page) => {
      await page.keyboard.down('Alt');
      await page.keyboard.press('Enter');
      await page.keyboard.up('Alt');
    },
  },
];
for (const c of firstInputs) {
  test(`${c.name}: the night at the inn passes`, async () => {
    const problems = [];
    const page = await openPage(problems, fakePad, false);
    await runtimeUp(page);
    await c.first(page);
    await waitFor(page, 'the title menu', (s) => s.ModeFlags.titleState === 10);
    await importSlot(page, 5, innSlot);
    await waitUntil(page, () => document.getElementById('status').textContent.includes('冒険の書6に読み込みました'));
    await continueSlot(page, 5, c.keys);
    // Talk to the innkeeper, yes: the night, the jingle, the morning.
    await pressUntil(page, c.keys.ok, 'the offer', (t) => t.ModeFlags.conversationState !== 0);
    await pressUntil(page, c.keys.ok, 'the night', (t) => t.ModeFlags.transitionState !== 0);
    const s = await waitFor(page, 'the morning after the jingle',
                            (t) => t.ModeFlags.transitionState === 0 && t.Gold === 95, 30000);
    const audio = await run(page, () => Module.tamberloAudio?.context.state ?? 'none');
    console.log(`# ${c.name}: sound ${audio}`);
    // The keyboard's keys are activation: the sound is on by now.
    if (c.keys === keyboard) assert.equal(audio, 'running');
    await framesPass(page, s.frameCount, 5);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('a hidden tab runs no frames and holds its sound until it is shown', async () => {
  const problems = [];
  const page = await openPage(problems);
  await waitFor(page, 'the title menu', (s) => s.ModeFlags.titleState === 10);
  await waitUntil(page, () => Module.tamberloAudio?.context.state === 'running');
  // Another tab in front hides this one.
  const other = await browser.newPage();
  await waitUntil(page, () => document.hidden);
  const hiddenAt = await frameCount(page);
  await new Promise((r) => setTimeout(r, 1500));
  assert.equal(await frameCount(page), hiddenAt, 'frames ran in the hidden tab');
  assert.equal(await run(page, () => Module.tamberloAudio.context.state), 'suspended');
  await other.close();
  await page.bringToFront();
  await waitUntil(page, () => !document.hidden);
  await framesPass(page, hiddenAt, 5);
  await waitUntil(page, () => Module.tamberloAudio.context.state === 'running');
  assert.deepEqual(problems, []);
  await page.close();
});

function u32(n) {
  const b = Buffer.alloc(4);
  b.writeUInt32LE(n);
  return b;
}

async function statusSays(page, text) {
  const end = Date.now() + 30000;
  while (!(await run(page, (t) => document.getElementById('status').textContent.includes(t), text))) {
    if (Date.now() > end) throw new Error(`the status line never said ${text}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Brings the slot file `file` into slot `slot` (0-9) and continues it.
async function continueFrom(page, slot, file) {
  await waitFor(page, 'the title menu', (s) => s.ModeFlags.titleState === 10);
  await importSlot(page, slot, file);
  await statusSays(page, `冒険の書${slot + 1}に読み込みました`);
  return continueSlot(page, slot);
}

test('walking, every display tick due a picture gets one, and the game keeps its clock', async () => {
  const problems = [];
  const page = await openPage(problems, watchTicks);
  const s0 = await continueFrom(page, 0, hideoutSlot);
  assert.equal(s0.map.name, 'アジト');
  assert.equal(s0.FrameWait, 16);
  const frames0 = await run(page, () => { tamberloTicks.reset(); return Module.tamberloState().frameCount; });
  for (let i = 0; i < 10; ++i) {
    const key = i % 2 ? 'ArrowRight' : 'ArrowLeft';
    await page.keyboard.down(key);
    await new Promise((r) => setTimeout(r, 1000));
    await page.keyboard.up(key);
  }
  const { ticks, frames } = await run(page, () => ({ ticks: tamberloTicks.take(), frames: Module.tamberloState().frameCount }));
  const s1 = await state(page);
  const report = tickReport(ticks);
  const perSecond = (frames - frames0) / report.seconds;
  console.log(`# display ticks while walking: ${JSON.stringify(report)}; ${perSecond.toFixed(1)} frames a second`);
  assert.equal(s1.ModeFlags.battleStep, 0, 'no battle broke the walk');
  assert.equal(s1.FrameWait, 16);
  assert.ok(report.due >= 300, `too few ticks measured: ${report.due}`);
  assert.ok(report.missed <= report.due / 100, `${report.missed} of ${report.due} ticks showed no new picture`);
  // The game's own clock: 62.5 frames a second, less only after a stall of a busy machine.
  assert.ok(perSecond > 50 && perSecond < 64, `${perSecond} frames a second`);
  assert.deepEqual(problems, []);
  await page.close();
});

test('loading: progress, a failed download offers a retry, and the next visit plays offline', async () => {
  // A profile of its own: no service worker from the other tests yet.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 800, deviceScaleFactor: 1 });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setRequestInterception(true);
  let failures = 1;
  const failFirst = (r) => {
    if (r.url().endsWith('/tamberlo.wasm') && failures-- > 0) r.respond({ status: 500, body: 'broken' });
    else r.continue();
  };
  page.on('request', failFirst);
  await page.goto(url, { waitUntil: 'load' });
  await waitUntil(page, () => document.getElementById('coverText').textContent === 'ゲームを読み込めませんでした。' &&
                              !document.getElementById('coverButton').hidden);
  assert.match(await run(page, () => document.getElementById('coverNote').textContent), /HTTP 500/);
  assert.equal(await run(page, () => document.getElementById('coverButton').textContent), 'もう一度読み込む');
  await page.click('#coverButton');
  await runtimeUp(page);
  assert.equal(await coverText(page), 'クリックまたはキーを押してください');
  assert.match(await run(page, () => document.getElementById('progressText').textContent),
               /^(\d+\.\d) \/ \1 MB（100%）$/, 'the bar ends at every byte');
  // The service worker keeps every file of the page; the manifest names icons that are there.
  page.off('request', failFirst);
  await page.setRequestInterception(false);
  await waitUntil(page, () => navigator.serviceWorker.controller !== null, 60000);
  const manifest = await run(page, async () => {
    const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const sizes = [];
    for (const icon of m.icons) {
      const picture = await createImageBitmap(await (await fetch(icon.src)).blob());
      sizes.push(`${icon.sizes}=${picture.width}x${picture.height}`);
    }
    return { name: m.name, display: m.display, sizes };
  });
  assert.deepEqual(manifest.sizes, ['192x192=192x192', '512x512=512x512']);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  // (A profile of its own is a private one, where nothing is installed.)
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), [], 'the browser can install the page');
  // Offline, the next visit starts from those files and plays.
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await clickToStart(page);
  await waitFor(page, 'the title menu offline', (s) => s.ModeFlags.titleState === 10);
  assert.deepEqual(errors, []);
  await context.close();
});

test('every save in one file and back; leaving with unsaved play asks first', async () => {
  const problems = [];
  const page = await openPage(problems, () => {
    window.persistAsked = 0;
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { ++window.persistAsked; return persist(); };
  });
  await waitFor(page, 'the title menu', (s) => s.ModeFlags.titleState === 10);
  assert.ok(await run(page, () => window.persistAsked) >= 1, 'the page asked to keep its storage');
  const slotBytes = (n) => run(page, (n) => Array.from(FS.readFile(`/Save/Save${String(n).padStart(2, '0')}.dat`)), n);
  await importSlot(page, 2, slotFile);
  await waitUntil(page, () => document.getElementById('status').textContent.includes('冒険の書3に読み込みました'));
  await importSlot(page, 7, hideoutSlot);
  await waitUntil(page, () => document.getElementById('status').textContent.includes('冒険の書8に読み込みました'));
  const all = Buffer.from(await run(page, () => Array.from(packSaves().bytes)));
  assert.equal(all.subarray(0, 8).toString(), 'TMBSAVES');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tamberlo-saves-'));
  const good = path.join(work, 'tamberlo-saves.bin');
  fs.writeFileSync(good, all);
  // A saves file whose slot 3 is good and slot 5 is not a slot file.
  const pack = (slots) => Buffer.concat([Buffer.from('TMBSAVES'), u32(1), u32(slots.length),
                                         ...slots.flatMap(([n, data]) => [u32(n), u32(data.length), data])]);
  const bad = path.join(work, 'damaged.bin');
  fs.writeFileSync(bad, pack([[3, fs.readFileSync(slotFile)], [5, Buffer.alloc(100)]]));
  const cases = [
    { file: bad, status: '冒険の書5が壊れています', slot3: 'hideout' },
    { file: good, status: '読み込みました', slot3: 'desktop' },
  ];
  for (const c of cases) {
    // Slot 3 holds the hideout save; the saves file holds the desktop one there.
    await importSlot(page, 2, hideoutSlot);
    await waitUntil(page, () => document.getElementById('status').textContent.includes('冒険の書3に読み込みました'));
    await run(page, () => { document.getElementById('status').textContent = ''; });
    await importSlot(page, 0, c.file);
    await statusSays(page, c.status);
    assert.deepEqual(Buffer.from(await slotBytes(3)), fs.readFileSync(c.slot3 === 'desktop' ? slotFile : hideoutSlot), c.file);
  }
  assert.deepEqual(Buffer.from(await slotBytes(8)), fs.readFileSync(hideoutSlot));
  fs.rmSync(work, { recursive: true, force: true });
  // Play since the last load: leaving asks first.
  await continueSlot(page, 7);
  await press(page, 'ArrowLeft', 500);
  assert.equal(await run(page, () => Module.ccall('WebUnsavedPlay', 'number', [], [])), 1);
  const asked = new Promise((resolve) => page.once('dialog', resolve));
  await page.close({ runBeforeUnload: true });
  const dialog = await asked;
  assert.equal(dialog.type(), 'beforeunload');
  await dialog.accept();
  assert.deepEqual(problems, []);
});

// Taps the middle of an element with a finger.
async function tap(page, selector) {
  const r = await run(page, (sel) => {
    const b = document.querySelector(sel).getBoundingClientRect();
    return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
  }, selector);
  await page.touchscreen.tap(r.x, r.y);
}

async function tapUntil(page, selector, what, check, tries = 40) {
  for (let i = 0; i < tries; ++i) {
    if (check(await state(page))) return;
    const before = await frameCount(page);
    await tap(page, selector);
    await framesPass(page, before, 2);
  }
  assert.ok(check(await state(page)), `tapping ${selector} never reached ${what}`);
}

const rectOf = (page, selector) => run(page, (sel) => {
  const b = document.querySelector(sel).getBoundingClientRect();
  return { left: b.left, top: b.top, width: b.width, height: b.height, bottom: b.bottom };
}, selector);

test('a phone: the picture fills the screen held sideways, the on-screen pad plays', async () => {
  const problems = [];
  const phone = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
  const page = await openPage(problems, null, false, phone);
  await runtimeUp(page);
  assert.deepEqual(await run(page, () => ['touch', 'wide'].map((c) => document.body.classList.contains(c))), [true, true]);
  const picture = await rectOf(page, '#canvas');
  assert.equal(picture.height, 390, 'the picture takes the whole height');
  assert.equal(picture.width, 520);
  // The pad sits beside the picture, the buttons big enough for a thumb.
  const dpad = await rectOf(page, '#dpad');
  const z = await rectOf(page, '#keys [data-key=KeyZ]');
  assert.ok(dpad.left + dpad.width <= picture.left + 1 && z.left >= picture.left + picture.width - 1, 'the pad beside the picture');
  assert.ok(z.width >= 48 && dpad.width >= 144);
  // A tap on the cover starts the game; the pad's Z and arrows play it.
  await tap(page, '#cover');
  await waitFor(page, 'the title menu', (s) => s.ModeFlags.titleState === 10);
  await importSlot(page, 8, hideoutSlot);
  await waitUntil(page, () => document.getElementById('status').textContent.includes('冒険の書9に読み込みました'));
  await tapUntil(page, '#dpad [data-dir=ArrowDown]', 'CONTINUE', (s) => s.cursorY === 320);
  await tapUntil(page, '#keys [data-key=KeyZ]', 'the load screen', (s) => s.ModeFlags.loadState === 10);
  await tapUntil(page, '#dpad [data-dir=ArrowDown]', 'slot 9', (s) => s.cursorIndex === 8);
  await tapUntil(page, '#keys [data-key=KeyZ]', 'the hideout', (s) => s.ModeFlags.titleState === 0 && s.ModeFlags.loadState === 0);
  const before = await state(page);
  // A thumb held on the pad's left arrow walks the hero.
  const left = await rectOf(page, '#dpad [data-dir=ArrowLeft]');
  await page.touchscreen.touchStart(left.left + left.width / 2, left.top + left.height / 2);
  await new Promise((r) => setTimeout(r, 800));
  await page.touchscreen.touchEnd();
  await framesPass(page, (await state(page)).frameCount, 2);
  const after = await state(page);
  assert.notDeepEqual([after.scrollX, after.scrollY], [before.scrollX, before.scrollY], 'the hero walked');
  // Stood up, the picture spans the width and the pad is below it.
  await page.setViewport({ ...phone, width: 390, height: 844, isLandscape: false });
  await waitUntil(page, () => !document.body.classList.contains('wide'));
  const tall = await rectOf(page, '#canvas');
  const pad = await rectOf(page, '#pad');
  assert.ok(tall.width >= 370, `the picture is ${tall.width} wide`);
  assert.ok(pad.top >= tall.bottom, 'the pad below the picture');
  assert.deepEqual(problems, []);
  await page.close();
});

test('whole-multiple scaling from the page and from the options screen, which goes on playing', async () => {
  const problems = [];
  const page = await openPage(problems, null, true, { width: 1366, height: 768, deviceScaleFactor: 1 });
  await waitFor(page, 'the title menu', (s) => s.ModeFlags.titleState === 10);
  const fitted = await rectOf(page, '#canvas');
  assert.ok(fitted.width > 640 && fitted.width % 640 !== 0, `fitted ${fitted.width}`);
  // OPTION, then the second choice: whole multiples, here 1x.
  await pressUntil(page, 'ArrowDown', 'OPTION', (s) => s.cursorIndex === 3 && s.ModeFlags.titleState === 10);
  await pressUntil(page, 'KeyZ', 'the options', (s) => s.ModeFlags.titleState === 210);
  await pressUntil(page, 'ArrowDown', 'the second choice', (s) => s.cursorIndex === 1);
  await press(page, 'KeyZ');
  await waitUntil(page, () => document.getElementById('scale').value === 'integer');
  const whole = await rectOf(page, '#canvas');
  assert.deepEqual([whole.width, whole.height], [640, 480]);
  const s = await state(page);
  assert.equal(s.ModeFlags.titleState, 210, 'the game goes on in the options');
  await framesPass(page, s.frameCount, 3);
  // Twice the pixels on a screen of twice the density: still one device pixel to a stroke's pixel.
  await page.setViewport({ width: 1366, height: 768, deviceScaleFactor: 2 });
  await waitUntil(page, () => document.getElementById('canvas').getBoundingClientRect().width === 640);
  // Back to fitting, from the page's own choice; kept for the next visit.
  await run(page, () => {
    const choice = document.getElementById('scale');
    choice.value = 'fit';
    choice.dispatchEvent(new Event('change'));
  });
  assert.equal((await rectOf(page, '#canvas')).width, fitted.width);
  assert.equal(await run(page, () => localStorage.getItem('tamberlo-scale')), 'fit');
  assert.deepEqual(problems, []);
  await page.close();
});
