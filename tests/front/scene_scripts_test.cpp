// The compiled scene scripts as the scene player reads them: markers with
// their ambience numbers, pictures stepped within each scene's range, the END.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "front/scene_scripts.h"

namespace {

// Compares by text, so a marker held in any string counts; every other entry is a text line of the
// page being built.
bool IsMarker(const char* s) {
    for (const char* m : {"SC", "C", "CG", "CGR", "BK"})
        if (std::strcmp(s, m) == 0) return true;
    return false;
}

TEST(SceneScripts, EveryScriptWalksItsOwnPictures) {
    EXPECT_EQ(SceneScript(0), nullptr);
    EXPECT_EQ(SceneScript(kSceneCount + 1), nullptr);
    EXPECT_EQ(kSceneTable[1].first, 1);
    EXPECT_EQ(kSceneTable[26].last, 95);
    EXPECT_EQ(kSceneTable[27].first, 0);
    EXPECT_EQ(kSceneTable[41].last, 58);
    for (int n = 1; n <= kSceneCount; ++n) {
        SCOPED_TRACE("scene " + std::to_string(n));
        const char* const* s = SceneScript(n);
        ASSERT_NE(s, nullptr);
        const SceneRange r = kSceneTable[n];
        // cur follows the picture on screen from the scene's first one: CG steps it forward, CGR
        // back; a BK page shows no picture, so cur is neither range-checked nor recorded for it.
        int cur = r.first, pages = 0, lines = 0, i = 0;
        std::set<int> shown;
        for (; i < 1000 && std::strcmp(s[i], "END") != 0; ++i) {
            if (!IsMarker(s[i])) {
                ++lines;
                continue;
            }
            const char* kind = s[i];
            // The entry after a marker is its ambience number; the ++i here consumes it, so the
            // loop's own step lands on the next entry.
            const int ambience = std::atoi(s[++i]);
            EXPECT_GE(ambience, -1);
            EXPECT_LE(ambience, 9);
            EXPECT_LE(lines, 3);
            if (std::strcmp(kind, "CG") == 0) ++cur;
            if (std::strcmp(kind, "CGR") == 0) --cur;
            if (std::strcmp(kind, "BK") != 0) {
                EXPECT_GE(cur, r.first);
                EXPECT_LE(cur, r.last);
                shown.insert(cur);
            }
            ++pages;
            lines = 0;
        }
        ASSERT_LT(i, 1000) << "no END";
        EXPECT_EQ(lines, 0) << "text after the last page";
        EXPECT_GE(pages, 4);
        // Every picture stays in range, so equal counts mean each of first..last is shown once or
        // more.
        EXPECT_EQ(static_cast<int>(shown.size()), r.last - r.first + 1);
        // Scene 27 restarts at picture 0, so its step is skipped.
        if (n > 1 && n != 27) {
            EXPECT_LE(kSceneTable[n].first - kSceneTable[n - 1].last, 1);
        }
    }
}

}  // namespace
