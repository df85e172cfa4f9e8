// Runs inside the game's script before the game starts. One tab plays at a
// time: the tab that holds the browser's lock on the game (Web Locks) reads
// the saves, the options and the scenes seen from this page's IndexedDB into
// its in-memory save folder, and only it writes them back, a file at a time
// (platform/store_web.cpp). A second tab waits, says that the game is open
// elsewhere and offers to take it over; the first then stops, lets its last
// writes land, and gives the lock up, so the new tab reads what it wrote.
(function () {
  var LOCK = 'tamberlo-game';
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('tamberlo-game') : null;
  var release = null;  // gives the lock up; set while this tab holds the game

  function page(hook) {
    if (Module[hook]) Module[hook].apply(null, Array.prototype.slice.call(arguments, 1));
  }

  // The lock is gone (taken by force) or asked for: the game stops here, and
  // the lock goes once no write is on its way to the database.
  function lose() {
    if (!Module.tamberloHolding) return;
    Module.tamberloHolding = false;
    page('tamberloTaken');
    var letGo = function () {
      if (Module['_WebStoreBusy'] && Module['_WebStoreBusy']()) return setTimeout(letGo, 50);
      if (release) release();
      release = null;
    };
    letGo();
  }
  if (channel) channel.onmessage = function (e) { if (e.data === 'take') lose(); };

  // Held until lose(): the callback's promise keeps the lock.
  function hold(lock, then) {
    return new Promise(function (resolve) {
      release = resolve;
      Module.tamberloHolding = true;
      then();
    });
  }

  function takeOver(then) {
    if (channel) channel.postMessage('take');
    var abort = typeof AbortController === 'function' ? new AbortController() : null;
    var held = false;
    var got = function (lock) {
      if (held) return;
      held = true;
      return hold(lock, then);
    };
    navigator.locks.request(LOCK, abort ? { signal: abort.signal } : {}, got).catch(function () {});
    // A tab that does not answer (frozen, say) loses the lock by force.
    setTimeout(function () {
      if (held) return;
      if (abort) abort.abort();
      navigator.locks.request(LOCK, { steal: true }, got).catch(lose);
    }, 3000);
  }

  function takeGame(then) {
    if (!navigator.locks) {  // an old browser: this tab plays, as before
      Module.tamberloHolding = true;
      return then();
    }
    // A reload may find the lock still held by the page it replaces for a
    // moment: asked again before the player is told.
    var ask = function (tries) {
      navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
        if (lock) return hold(lock, then);
        if (tries > 1) return void setTimeout(function () { ask(tries - 1); }, 300);
        var take = function () { takeOver(then); };
        // The player asked this tab to take the game before it reloaded.
        if (sessionStorage.getItem('tamberlo-take')) {
          sessionStorage.removeItem('tamberlo-take');
          take();
        } else {
          page('tamberloElsewhere', take);
        }
      }).catch(lose);  // rejected when another tab takes the lock by force
    };
    ask(3);
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir('/Save');
    FS.mount(IDBFS, {}, '/Save');
    addRunDependency('tamberlo-saves');
    takeGame(function () {
      FS.syncfs(true, function (err) {
        if (err) {
          console.warn('TAMBERLO: the saves could not be read: ' + err);
          page('tamberloStoreFailed', true);
        }
        removeRunDependency('tamberlo-saves');
      });
    });
  });

  // Asks before leaving while a save is still on its way to the database.
  window.addEventListener('beforeunload', function (e) {
    if (Module['_WebStoreBusy'] && Module['_WebStoreBusy']()) {
      e.preventDefault();
      e.returnValue = '';
    }
  });
})();
