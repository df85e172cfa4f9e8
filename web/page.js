// The page around the game: loading and status lines, the cover over the
// picture (start, another tab, stopped), the sound's start on the player's
// own activation, a hidden tab's pause, full screen, and moving save slot
// files between the browser and the desktop game.
'use strict';

var statusLine = document.getElementById('status');
var canvas = document.getElementById('canvas');
var cover = document.getElementById('cover');
var coverText = document.getElementById('coverText');
var coverNote = document.getElementById('coverNote');
var coverButton = document.getElementById('coverButton');
var loading = document.getElementById('loading');
var progress = document.getElementById('progress');
var progressText = document.getElementById('progressText');
var storeFailed = false;
// loading, failed (a download failed: retry), ready (waits for the first
// input), playing, elsewhere (another tab has the game), stopped (another
// tab took it), ended
var phase = 'loading';
var startAtOnce = false;  // the player already asked this tab to play

function say(text) { statusLine.textContent = text; }

function showCover(text, note, button) {
  coverText.textContent = text;
  coverNote.textContent = note;
  coverNote.hidden = !note;
  coverButton.hidden = !button;
  if (button) coverButton.textContent = button;
  loading.hidden = phase !== 'loading';
  cover.className = phase === 'ready' ? 'ready' : '';
  cover.hidden = false;
}

// Asks this tab to take the game: at once when it is waiting for another
// tab, after a reload when it was stopped.
var takeGame = null;
var retry = null;
coverButton.addEventListener('click', function () {
  if (phase === 'failed' && retry) {
    phase = 'loading';
    showCover('読み込み中…', '', '');
    retry();
  } else if (phase === 'elsewhere' && takeGame) {
    phase = 'loading';
    startAtOnce = true;
    showCover('読み込み中…', '', '');
    takeGame();
  } else if (phase === 'stopped') {
    sessionStorage.setItem('tamberlo-take', '1');
    location.reload();
  }
});

// The events that are the player's own activation (HTML's user activation):
// only in those may a page start its sound. A gamepad button, Escape and the
// modifier keys are not.
function activating(e) {
  if (navigator.userActivation) return navigator.userActivation.isActive;
  if (e.type !== 'keydown') return true;
  return !(e.key === 'Escape' || e.ctrlKey || e.altKey || e.metaKey ||
           ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'Fn'].indexOf(e.key) >= 0);
}

function begin(e) {
  phase = 'playing';
  keepSaves();
  cover.hidden = true;
  Module.ccall('WebBegin', null, [], []);
  if (document.hidden) Module.ccall('WebSetHidden', null, ['number'], [1]);
  if (e && activating(e)) Module.ccall('WebStartAudio', null, [], []);
}

// The first click, key or gamepad button starts the game; every activation
// after it starts or resumes the sound. The key that starts the game is not
// one of the game's presses: the game listens only from then on.
['keydown', 'mousedown', 'pointerup', 'touchend', 'click'].forEach(function (type) {
  window.addEventListener(type, function (e) {
    if (phase === 'ready') {
      if (type === 'keydown' || e.target === cover || cover.contains(e.target)) begin(e);
    } else if (phase === 'playing' && activating(e)) {
      Module.ccall('WebStartAudio', null, [], []);
    }
  }, true);
});
setInterval(function () {
  if (phase !== 'ready' || !navigator.getGamepads) return;
  var pads = navigator.getGamepads();
  for (var i = 0; i < pads.length; ++i) {
    var pad = pads[i];
    if (pad && pad.buttons.some(function (b) { return b.pressed; })) return begin(null);
  }
}, 50);

document.addEventListener('visibilitychange', function () {
  if (phase === 'playing') Module.ccall('WebSetHidden', null, ['number'], [document.hidden ? 1 : 0]);
});

// ---- loading ---------------------------------------------------------------

function megabytes(n) { return (n / 1e6).toFixed(1); }

function showProgress(loaded, total) {
  if (total > 0) {
    progress.max = total;
    progress.value = loaded;
    progressText.textContent = megabytes(loaded) + ' / ' + megabytes(total) + ' MB（' +
                               Math.floor(100 * loaded / total) + '%）';
  } else {
    progress.removeAttribute('value');
    progressText.textContent = megabytes(loaded) + ' MB';
  }
}

// A download failed: the cover says so and offers to try again.
function failed(what, again) {
  phase = 'failed';
  retry = again;
  say('');
  showCover('ゲームを読み込めませんでした。', what + '。通信を確かめて、もう一度お試しください。', 'もう一度読み込む');
}

// The game's code, fetched with its progress shown and compiled as it comes.
function fetchGame(imports, receive) {
  showProgress(0, 0);
  fetch('tamberlo.wasm', { credentials: 'same-origin' }).then(function (response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    var total = Number(response.headers.get('Content-Length')) || 0;
    var loaded = 0;
    var body = response.body;
    if (body && typeof ReadableStream === 'function') {
      var reader = body.getReader();
      body = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) return controller.close();
            loaded += part.value.byteLength;
            showProgress(loaded, total);
            controller.enqueue(part.value);
          });
        },
      });
      response = new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
    }
    if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(response, imports);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
  }).then(function (result) {
    showProgress(1, 1);
    receive(result.instance, result.module);
  }, function (e) {
    failed('ゲームのコード（tamberlo.wasm）を受け取れませんでした（' + (e && e.message || e) + '）',
           function () { fetchGame(imports, receive); });
  });
}

function loadScript() {
  var script = document.createElement('script');
  script.src = 'tamberlo.js';
  script.onerror = function () {
    script.remove();
    failed('ゲームのスクリプト（tamberlo.js）を受け取れませんでした', loadScript);
  };
  document.body.appendChild(script);
}

var Module = {
  canvas: canvas,
  instantiateWasm: function (imports, receive) {
    fetchGame(imports, receive);
    return {};
  },
  print: function (text) { console.log(text); },
  printErr: function (text) { console.error(text); },
  setStatus: function () {},
  onRuntimeInitialized: function () {
    if (!storeFailed) say('');
    keepOffline();
    if (phase !== 'loading') return;
    phase = 'ready';
    if (startAtOnce) begin(null);
    else showCover('クリックまたはキーを押してください', '', '');
  },
  // A copy of the saves into the browser's database failed (or worked again).
  tamberloStoreFailed: function (failed) {
    if (failed) say('セーブに失敗しました。');
    else if (storeFailed) say('');
    storeFailed = failed;
  },
  // Another tab has the game; take() asks for it.
  tamberloElsewhere: function (take) {
    takeGame = take;
    phase = 'elsewhere';
    say('');
    showCover('このゲームは別のタブで開いています。',
              'このタブで遊ぶと、あちらのタブは止まります（セーブしていない進み具合は残りません）。', 'このタブで遊ぶ');
  },
  // Another tab took the game: this one stops and writes nothing more.
  tamberloTaken: function () {
    if (phase === 'playing') Module.ccall('WebStop', null, [], []);
    phase = 'stopped';
    showCover('別のタブでゲームを始めたので、このタブは止まりました。',
              'このタブで遊ぶと、あちらのタブが止まります。', 'このタブで遊ぶ');
  },
  tamberloMessage: function (line) { say(line); },
  tamberloEnded: function () {
    phase = 'ended';
    var ctx = canvas.getContext('2d');
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    say('ゲームを終了しました。ページを読み込み直すと、もう一度遊べます。');
  },
};

window.addEventListener('error', function (e) { if (e.message) say('エラー: ' + e.message); });

// Every later visit starts from the files the service worker keeps, and
// plays offline. Registered once the game is here, so that its copy does
// not compete with the first download.
function keepOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('TAMBERLO: no offline copy: ' + e); });
}

loadScript();

// ---- screen ----------------------------------------------------------------

var stage = document.getElementById('stage');
var screenBox = document.getElementById('screen');

function fullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(function () {});
  } else if (stage.requestFullscreen) {
    stage.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      // A phone plays lying down; a browser that cannot turn the page says no.
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    }, function () {});
  }
}
document.getElementById('fullscreen').addEventListener('click', fullScreen);
document.getElementById('padFull').addEventListener('click', fullScreen);

// The picture fits its box (smooth steps between sizes), or is shown at
// the largest whole multiple of its pixels that fits, so that every
// stroke is as wide as every other.
var scaleChoice = document.getElementById('scale');
try { scaleChoice.value = localStorage.getItem('tamberlo-scale') === 'integer' ? 'integer' : 'fit'; } catch (e) {}

function layout() {
  // Held sideways with little height (a phone), the picture takes it all.
  document.body.classList.toggle('wide', innerWidth > innerHeight && innerHeight < 600);
  var ratio = window.devicePixelRatio || 1;
  var k = Math.floor(Math.min(screenBox.clientWidth * ratio / 640, screenBox.clientHeight * ratio / 480));
  if (scaleChoice.value === 'integer' && k >= 1) {
    canvas.style.width = 640 * k / ratio + 'px';
    canvas.style.height = 480 * k / ratio + 'px';
  } else {
    canvas.style.width = '';
    canvas.style.height = '';
  }
}
scaleChoice.addEventListener('change', function () {
  try { localStorage.setItem('tamberlo-scale', scaleChoice.value); } catch (e) {}
  layout();
  scaleChoice.blur();  // the game's arrow keys do not turn the choice
});
window.addEventListener('resize', layout);
if (typeof ResizeObserver === 'function') new ResizeObserver(layout).observe(screenBox);
layout();

// The options screen's choices in the browser (platform/web): 0 fit, 1 whole
// multiples, 2 full screen, 3 leave full screen.
Module.tamberloDisplay = function (choice) {
  if (choice === 0 || choice === 1) {
    scaleChoice.value = choice === 0 ? 'fit' : 'integer';
    scaleChoice.dispatchEvent(new Event('change'));
  } else if ((choice === 2) !== !!document.fullscreenElement) {
    fullScreen();
  }
};

// ---- touch -----------------------------------------------------------------

// The pad sends the game the keys of the keyboard it stands for.
function sendKey(code, down) {
  window.dispatchEvent(new KeyboardEvent(down ? 'keydown' : 'keyup', { code: code, key: code, bubbles: true }));
}

function showPad() { document.body.classList.add('touch'); layout(); }
if (navigator.maxTouchPoints > 0 || (window.matchMedia && matchMedia('(pointer: coarse)').matches)) showPad();
window.addEventListener('touchstart', showPad, { once: true, passive: true });

// The direction pad: the thumb's place from the pad's middle, the longer
// way of the two; the thumb may slide from one direction to the next.
var dpad = document.getElementById('dpad');
var held = '';
function hold(dir) {
  if (dir === held) return;
  if (held) sendKey(held, false);
  held = dir;
  if (held) sendKey(held, true);
  Array.prototype.forEach.call(dpad.children, function (arrow) { arrow.classList.toggle('on', arrow.dataset.dir === held); });
}
function steer(e) {
  var r = dpad.getBoundingClientRect();
  var dx = e.clientX - (r.left + r.width / 2);
  var dy = e.clientY - (r.top + r.height / 2);
  if (Math.max(Math.abs(dx), Math.abs(dy)) < r.width / 8) return hold('');
  hold(Math.abs(dx) > Math.abs(dy) ? (dx < 0 ? 'ArrowLeft' : 'ArrowRight') : (dy < 0 ? 'ArrowUp' : 'ArrowDown'));
}
dpad.addEventListener('pointerdown', function (e) {
  e.preventDefault();
  dpad.setPointerCapture(e.pointerId);
  steer(e);
});
dpad.addEventListener('pointermove', function (e) { if (dpad.hasPointerCapture(e.pointerId)) steer(e); });
['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) {
  dpad.addEventListener(type, function () { hold(''); });
});

Array.prototype.forEach.call(document.querySelectorAll('#keys button'), function (button) {
  var code = button.dataset.key;
  var down = false;
  var release = function () {
    if (!down) return;
    down = false;
    button.classList.remove('on');
    sendKey(code, false);
  };
  button.addEventListener('pointerdown', function (e) {
    e.preventDefault();
    button.setPointerCapture(e.pointerId);
    down = true;
    button.classList.add('on');
    sendKey(code, true);
  });
  ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) { button.addEventListener(type, release); });
});
// A long press on the pad opens no menu of the browser's.
document.getElementById('pad').addEventListener('contextmenu', function (e) { e.preventDefault(); });

var slot = document.getElementById('slot');
for (var i = 1; i <= 10; ++i) {
  var option = document.createElement('option');
  option.value = String(i - 1);
  option.textContent = String(i);
  slot.appendChild(option);
}

// Only the tab that has the game touches the saves.
function savesHere() {
  if (phase === 'elsewhere' || phase === 'stopped') {
    say('このゲームは別のタブで開いています。');
    return false;
  }
  if (!Module.calledRun) return false;
  return true;
}

function slotPath() { return Module.ccall('WebSlotPath', 'string', ['number'], [Number(slot.value)]); }

function download(bytes, name) {
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
}

document.getElementById('export').addEventListener('click', function () {
  if (!savesHere()) return;
  var path = slotPath();
  var data;
  try { data = FS.readFile(path); } catch (e) { say('冒険の書' + (Number(slot.value) + 1) + 'はありません。'); return; }
  download(data, path.substring(path.lastIndexOf('/') + 1));
});

// Every slot in one file (docs/web/saves-file.md): "TMBSAVES", then
// little-endian uint32s: the format (1), the number of slots, and for each
// slot its number (1-10) and its size, followed by the slot file's bytes.
var SAVES_MAGIC = 'TMBSAVES';

function packSaves() {
  var slots = [];
  for (var i = 0; i < 10; ++i) {
    try {
      slots.push({ n: i + 1, data: FS.readFile(Module.ccall('WebSlotPath', 'string', ['number'], [i])) });
    } catch (e) { /* an empty slot */ }
  }
  var size = 16 + slots.reduce(function (sum, s) { return sum + 8 + s.data.length; }, 0);
  var out = new Uint8Array(size);
  var view = new DataView(out.buffer);
  for (var k = 0; k < 8; ++k) out[k] = SAVES_MAGIC.charCodeAt(k);
  view.setUint32(8, 1, true);
  view.setUint32(12, slots.length, true);
  var at = 16;
  slots.forEach(function (s) {
    view.setUint32(at, s.n, true);
    view.setUint32(at + 4, s.data.length, true);
    out.set(s.data, at + 8);
    at += 8 + s.data.length;
  });
  return { bytes: out, count: slots.length };
}

// The slots of a saves file, or null when it is not one (or is damaged).
function unpackSaves(bytes) {
  if (bytes.length < 16) return null;
  for (var k = 0; k < 8; ++k) if (bytes[k] !== SAVES_MAGIC.charCodeAt(k)) return null;
  var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (view.getUint32(8, true) !== 1) return null;
  var count = view.getUint32(12, true);
  var slots = [];
  var at = 16;
  for (var i = 0; i < count; ++i) {
    if (at + 8 > bytes.length) return null;
    var n = view.getUint32(at, true);
    var size = view.getUint32(at + 4, true);
    if (n < 1 || n > 10 || at + 8 + size > bytes.length) return null;
    slots.push({ n: n, data: bytes.subarray(at + 8, at + 8 + size) });
    at += 8 + size;
  }
  return at === bytes.length ? slots : null;
}

document.getElementById('exportAll').addEventListener('click', function () {
  if (!savesHere()) return;
  var packed = packSaves();
  if (packed.count === 0) { say('冒険の書はひとつもありません。'); return; }
  download(packed.bytes, 'tamberlo-saves.bin');
  say('冒険の書' + packed.count + '冊を書き出しました。');
});

function importSlot(index, data) {
  return Module.ccall('WebImportSlot', 'number', ['number', 'array', 'number'], [index, data, data.length]);
}

// A saves file replaces the slots it holds, all or none; a slot file goes
// into the slot chosen in the menu.
function importBytes(bytes) {
  var slots = unpackSaves(bytes);
  if (slots) {
    var bad = slots.filter(function (s) {
      return !Module.ccall('WebSlotFileValid', 'number', ['array', 'number'], [s.data, s.data.length]);
    });
    if (bad.length) { say('冒険の書' + bad[0].n + 'が壊れています。何も読み込みませんでした。'); return; }
    var failedAt = slots.filter(function (s) { return importSlot(s.n - 1, s.data) !== 1; });
    if (failedAt.length) say('セーブに失敗しました。');
    else say('冒険の書' + slots.map(function (s) { return s.n; }).join('・') + 'に読み込みました。');
    return;
  }
  var n = Number(slot.value) + 1;
  var done = importSlot(n - 1, bytes);
  if (done === 1) say('冒険の書' + n + 'に読み込みました。');
  else if (done === 0) say('冒険の書のファイルではありません（24586バイトの SaveNN.dat か、すべて書き出したファイル）。');
  else say('セーブに失敗しました。');
}

var importFile = document.getElementById('importFile');
document.getElementById('import').addEventListener('click', function () { if (savesHere()) importFile.click(); });
importFile.addEventListener('change', function () {
  var file = importFile.files[0];
  importFile.value = '';
  if (!file || !savesHere()) return;
  file.arrayBuffer().then(function (buffer) { importBytes(new Uint8Array(buffer)); });
});

// The browser may clear a site's storage when the disk runs short unless
// the site asked to keep it: asked once the player has started the game.
function keepSaves() {
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
}

// Leaving with play that no save holds asks first, as quitting does on the desktop.
window.addEventListener('beforeunload', function (e) {
  if (phase === 'playing' && Module.calledRun && Module.ccall('WebUnsavedPlay', 'number', [], [])) {
    e.preventDefault();
    e.returnValue = '';
  }
});

// For tests and bug reports: the game state as the headless runner writes it,
// and the time the frames take.
Module.tamberloState = function () {
  var path = Module.ccall('WebStateJson', 'string', [], []);
  return path ? JSON.parse(FS.readFile(path, { encoding: 'utf8' })) : null;
};
Module.tamberloFrameTimes = function () {
  return JSON.parse(Module.ccall('WebFrameTimes', 'string', [], []));
};
