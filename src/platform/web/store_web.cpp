// The save folder in the browser: an in-memory folder mirrored into the
// page's IndexedDB (Emscripten's IDBFS). The page mounts it and reads it
// back before the game starts; every replaced save file is copied to the
// database at once, one copy at a time, and a failed copy is reported.
#include <emscripten.h>

#include <string>

#include "platform/files.h"
#include "platform/web/web.h"

namespace {

// Writes counted since start; the writes a finished copy covered.
int gWritten = 0;
int gCopying = -1;  // the count a copy in flight covers, -1 when idle
bool gAgain = false;
int gKept = 0;
int gFailed = -1;

// clang-format off
// Some database errors never call back (an aborted transaction): after ten
// seconds without an answer the copy counts as failed.
EM_JS(void, web_store_copy, (), {
    var answered = false;
    var answer = function(err) {
        if (answered) return;
        answered = true;
        clearTimeout(timer);
        if (err) console.warn('TAMBERLO: the saves could not be stored: ' + err);
        Module['_WebStoreCopied'](err ? 0 : 1);
    };
    var timer = setTimeout(function() { answer('no answer from the database'); }, 10000);
    FS.syncfs(false, answer);
});

EM_JS(void, web_store_report, (int failed), {
    if (Module.tamberloStoreFailed) Module.tamberloStoreFailed(failed !== 0);
});
// clang-format on

void StartCopy() {
    gCopying = gWritten;
    gAgain = false;
    web_store_copy();
}

void Written(const std::string& path) {
    const std::string& dir = SaveDir();
    if (path.compare(0, dir.size(), dir) != 0) return;
    ++gWritten;
    if (gCopying < 0)
        StartCopy();
    else
        gAgain = true;
}

StoreState State() {
    if (gKept == gWritten) return StoreState::Kept;
    if (gFailed == gWritten) return StoreState::Failed;
    return StoreState::Pending;
}

const SaveStore kStore = {Written, State};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void WebStoreCopied(int ok) {
    if (ok) {
        gKept = gCopying;
    } else {
        gFailed = gCopying;
    }
    web_store_report(ok ? 0 : 1);
    gCopying = -1;
    if (gAgain) StartCopy();
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebStoreBusy() { return State() == StoreState::Pending ? 1 : 0; }

void WebSaveStoreInit() { SetSaveStore(&kStore); }
