// The save folder in the browser: an in-memory folder whose files are kept
// in the page's IndexedDB (the layout of Emscripten's IDBFS). The page reads
// the database into the folder when this tab takes the game (one tab plays
// at a time), so the folder is what the database holds. Every replaced file
// is stored on its own, one store at a time, and a failed store is reported:
// the database is never made to match the whole folder, so a file this tab
// has not touched is never removed or rolled back.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/web/web.h"

namespace {

// Writes counted since start; the writes a finished store covered.
int gWritten = 0;
int gCopying = -1;  // the count a store in flight covers, -1 when idle
int gKept = 0;
int gFailed = -1;
// The files written since the last store began; one that failed to be
// stored waits here for the next.
std::vector<std::string> gPending;
std::vector<std::string> gInFlight;

// clang-format off
// Each file as the folder has it now: stored when it is there, removed from
// the database when this tab removed it. One transaction for all; some
// database errors never call back (an aborted transaction), so after ten
// seconds without an answer the store counts as failed.
EM_JS(void, web_store_files, (const char* list), {
    var paths = UTF8ToString(list).split('\n');
    var answered = false;
    var timer;
    var answer = function(err) {
        if (answered) return;
        answered = true;
        clearTimeout(timer);
        if (err) console.warn('TAMBERLO: the saves could not be stored: ' + err);
        Module['_WebStoreCopied'](err ? 0 : 1);
    };
    timer = setTimeout(function() { answer('no answer from the database'); }, 10000);
    IDBFS.getDB('/Save', function(err, db) {
        if (err) return answer(err);
        try {
            var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            tx.oncomplete = function() { answer(null); };
            tx.onerror = function() { answer(tx.error || 'the transaction failed'); };
            tx.onabort = function() { answer(tx.error || 'the transaction was aborted'); };
            var store = tx.objectStore(IDBFS.DB_STORE_NAME);
            paths.forEach(function(path) {
                var node = FS.analyzePath(path);
                if (!node.exists) {
                    store.delete(path);
                    return;
                }
                var stat = FS.stat(path);
                store.put({'timestamp': stat.mtime, 'mode': stat.mode, 'contents': FS.readFile(path)}, path);
            });
        } catch (e) {
            answer(e);
        }
    });
});

EM_JS(void, web_store_report, (int failed), {
    if (Module.tamberloStoreFailed) Module.tamberloStoreFailed(failed !== 0);
});
// clang-format on

void StartCopy() {
    gCopying = gWritten;
    gInFlight.swap(gPending);
    gPending.clear();
    std::string list;
    for (const std::string& p : gInFlight) list += (list.empty() ? "" : "\n") + p;
    web_store_files(list.c_str());
}

void Written(const std::string& path) {
    const std::string& dir = SaveDir();
    if (path.compare(0, dir.size(), dir) != 0) return;
    ++gWritten;
    if (std::find(gPending.begin(), gPending.end(), path) == gPending.end()) gPending.push_back(path);
    if (gCopying < 0) StartCopy();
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
        // Tried again with the next write.
        for (const std::string& p : gInFlight)
            if (std::find(gPending.begin(), gPending.end(), p) == gPending.end()) gPending.push_back(p);
    }
    gInFlight.clear();
    web_store_report(ok ? 0 : 1);
    gCopying = -1;
    if (gKept != gWritten && gFailed != gWritten && !gPending.empty()) StartCopy();
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebStoreBusy() { return State() == StoreState::Pending ? 1 : 0; }

void WebSaveStoreInit() { SetSaveStore(&kStore); }
