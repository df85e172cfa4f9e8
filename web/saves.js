// Runs inside the game's script before the game starts: the save folder is
// an in-memory folder mirrored into this page's IndexedDB. It is read back
// from the database first, so a reload finds the saves, the options and
// the scenes seen.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/Save');
  FS.mount(IDBFS, {}, '/Save');
  addRunDependency('tamberlo-saves');
  FS.syncfs(true, function (err) {
    if (err) {
      console.warn('TAMBERLO: the saves could not be read: ' + err);
      if (Module.tamberloStoreFailed) Module.tamberloStoreFailed(true);
    }
    removeRunDependency('tamberlo-saves');
  });
});

// Asks before leaving while a save is still being copied to the database.
window.addEventListener('beforeunload', function (e) {
  if (Module['_WebStoreBusy'] && Module['_WebStoreBusy']()) {
    e.preventDefault();
    e.returnValue = '';
  }
});
