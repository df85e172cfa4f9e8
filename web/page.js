// The page around the game: loading and status lines, full screen, and
// moving save slot files between the browser and the desktop game.
'use strict';

var statusLine = document.getElementById('status');
var canvas = document.getElementById('canvas');
var storeFailed = false;

function say(text) { statusLine.textContent = text; }

var Module = {
  canvas: canvas,
  print: function (text) { console.log(text); },
  printErr: function (text) { console.error(text); },
  setStatus: function () {},
  onRuntimeInitialized: function () { if (!storeFailed) say(''); },
  // A copy of the saves into the browser's database failed (or worked again).
  tamberloStoreFailed: function (failed) {
    if (failed) say('セーブに失敗しました。');
    else if (storeFailed) say('');
    storeFailed = failed;
  },
  tamberloMessage: function (line) { say(line); },
  tamberloEnded: function () {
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

function slotPath() { return Module.ccall('WebSlotPath', 'string', ['number'], [Number(slot.value)]); }

document.getElementById('export').addEventListener('click', function () {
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
document.getElementById('import').addEventListener('click', function () { importFile.click(); });
importFile.addEventListener('change', function () {
  var file = importFile.files[0];
  importFile.value = '';
  if (!file) return;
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
