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
var storeFailed = false;
// loading, ready (waits for the first input), playing, elsewhere (another
// tab has the game), stopped (another tab took it), ended
var phase = 'loading';
var startAtOnce = false;  // the player already asked this tab to play

function say(text) { statusLine.textContent = text; }

function showCover(text, note, button) {
  coverText.textContent = text;
  coverNote.textContent = note;
  coverNote.hidden = !note;
  coverButton.hidden = !button;
  cover.className = phase === 'ready' ? 'ready' : '';
  cover.hidden = false;
}

// Asks this tab to take the game: at once when it is waiting for another
// tab, after a reload when it was stopped.
var takeGame = null;
coverButton.addEventListener('click', function () {
  if (phase === 'elsewhere' && takeGame) {
    phase = 'loading';
    startAtOnce = true;
    showCover('読み込み中…', '', false);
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

var Module = {
  canvas: canvas,
  print: function (text) { console.log(text); },
  printErr: function (text) { console.error(text); },
  setStatus: function () {},
  onRuntimeInitialized: function () {
    if (!storeFailed) say('');
    if (phase !== 'loading') return;
    phase = 'ready';
    if (startAtOnce) begin(null);
    else showCover('クリックまたはキーを押してください', '', false);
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
              'このタブで遊ぶと、あちらのタブは止まります（セーブしていない進み具合は残りません）。', true);
  },
  // Another tab took the game: this one stops and writes nothing more.
  tamberloTaken: function () {
    if (phase === 'playing') Module.ccall('WebStop', null, [], []);
    phase = 'stopped';
    showCover('別のタブでゲームを始めたので、このタブは止まりました。',
              'このタブで遊ぶと、あちらのタブが止まります。', true);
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

window.addEventListener('error', function (e) { say('エラー: ' + e.message); });

document.getElementById('fullscreen').addEventListener('click', function () {
  var box = document.getElementById('screen');
  if (box.requestFullscreen) box.requestFullscreen().catch(function () {});
});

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

document.getElementById('export').addEventListener('click', function () {
  if (!savesHere()) return;
  var path = slotPath();
  var data;
  try { data = FS.readFile(path); } catch (e) { say('冒険の書' + (Number(slot.value) + 1) + 'はありません。'); return; }
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
  link.download = path.substring(path.lastIndexOf('/') + 1);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
});

var importFile = document.getElementById('importFile');
document.getElementById('import').addEventListener('click', function () { if (savesHere()) importFile.click(); });
importFile.addEventListener('change', function () {
  var file = importFile.files[0];
  importFile.value = '';
  if (!file || !savesHere()) return;
  file.arrayBuffer().then(function (buffer) {
    var n = Number(slot.value) + 1;
    var done = Module.ccall('WebImportSlot', 'number', ['number', 'array', 'number'],
                            [n - 1, new Uint8Array(buffer), buffer.byteLength]);
    if (done === 1) say('冒険の書' + n + 'に読み込みました。');
    else if (done === 0) say('冒険の書のファイルではありません（24586バイトの SaveNN.dat）。');
    else say('セーブに失敗しました。');
  });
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
