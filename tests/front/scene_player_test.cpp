// The scene player: cutting scripts into pages, paging by keys, mouse and
// wheel, hidden text, gallery chaining, the gallery file and the ending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio.h"
#include "front/ending.h"
#include "front/scene_player.h"
#include "front/scene_scripts.h"
#include "support/frame.h"
#include "support/front_env.h"
#include "world/story_flags.h"

namespace {

struct PageWant {
    int firstLine, lineCount, picture, ambience;
};

void ExpectPages(const std::vector<PageWant>& want, const std::string& label) {
    ASSERT_EQ(gs.pageCount, static_cast<int>(want.size())) << label;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(gs.firstLine[i], want[i].firstLine) << label << " page " << i;
        EXPECT_EQ(gs.lineCount[i], want[i].lineCount) << label << " page " << i;
        EXPECT_EQ(gs.pagePicture[i], want[i].picture) << label << " page " << i;
        EXPECT_EQ(gs.pageAmbience[i], want[i].ambience) << label << " page " << i;
    }
}

// A frame of the running scene with this input.
void Frame(const Press& p = Press{}) {
    SetInput(p);
    RunScene();
    ClearFrameInput();
}

// Starts scene n (from the gallery or the story) and runs it to its pages.
void StartScene(int n, bool gallery) {
    gs.sceneNumber = n;
    gs.sceneFromGallery = gallery ? 1 : 0;
    gs.cgEventState = SceneStep::Start;
    for (int i = 0; i < 3 && gs.cgEventState != SceneStep::Play; ++i) Frame();
    ASSERT_EQ(gs.cgEventState, SceneStep::Play);
}

// Shows a script of the test's own as scene 3, from its first page.
void ShowScript(const char* const* script) {
    gs.sceneNumber = 3;
    ParseScene(script);
    gs.pageIndex = 0;
    gs.textHidden = 0;
    gs.cgEventState = SceneStep::Play;
}

const uint32_t kWhite = 0xFFFFFF;

}  // namespace

TEST(SceneParse, ScriptsCutIntoPages) {
    FrontFresh();
    gs.sceneNumber = 3;  // pictures from offset 10
    const int first = SceneFirstPicture(3);
    ASSERT_EQ(first, 10);

    const char* const mixed[] = {"一", "BK", "-1", "二", "三", "SC", "2", "四", "C",   "1",
                                 "CG", "4",  "五", "CGR", "-1", "後", "END", "見えない"};
    ParseScene(mixed);
    ExpectPages({{0, 1, -1, -1}, {3, 2, first, 2}, {7, 1, first, 1}, {10, 0, first + 1, 4}, {12, 1, first, -1}},
                "mixed");
    EXPECT_STREQ(gs.sceneLines[15], "後");  // a line after the last marker is kept, never shown
    EXPECT_STREQ(gs.sceneLines[16], "");   // nothing after the end

    const char* const twoMarkers[] = {"SC", "0", "C", "3", "END"};
    ParseScene(twoMarkers);
    ExpectPages({{0, 0, first, 0}, {2, 0, first, 3}}, "two markers in a row");

    // A marker right before the end keeps the end.
    const char* const lastMarker[] = {"a", "SC", "END", "b", "C", "0", "END"};
    ParseScene(lastMarker);
    ExpectPages({{0, 1, first, -1}}, "marker before END");

    // Markers are told apart by their text, not by where the string lives.
    std::string sc = "S", num = "7";
    sc += "C";
    const char* const copied[] = {"x", sc.c_str(), num.c_str(), "END"};
    ParseScene(copied);
    ExpectPages({{0, 1, first, 7}}, "copied strings");

    // Without an end marker the script stops after 1000 entries.
    std::vector<const char*> endless(1200, "C");
    endless.push_back("END");
    ParseScene(endless.data());
    EXPECT_EQ(gs.pageCount, 500);
    EXPECT_EQ(gs.pageAmbience[0], 0);  // atoi("C")
}

TEST(SceneParse, WithoutTextOnlyPictureMarkersClosePages) {
    FrontFresh();
    gs.sceneNumber = 3;
    const int first = SceneFirstPicture(3);
    // Twelve "C" pages, a "CG" after the sixth and after the twelfth.
    std::vector<std::string> words;
    for (int k = 0; k < 12; ++k) {
        words.push_back("行" + std::to_string(k));
        words.push_back("C");
        words.push_back("-1");
        if (k == 5 || k == 11) {
            words.push_back("CG");
            words.push_back(k == 5 ? "5" : "6");
        }
    }
    words.push_back("END");
    std::vector<const char*> script;
    for (const std::string& w : words) script.push_back(w.c_str());

    ParseScene(script.data());
    EXPECT_EQ(gs.pageCount, 14);
    gs.sceneTextOff = 1;
    ParseScene(script.data());
    ExpectPages({{0, 18, first + 1, 5}, {20, 18, first + 2, 6}}, "text off");
}

TEST(ScenePlayer, BlackPagesAndTheEmptyWindow) {
    FrontFresh();
    const char* const script[] = {"黒い頁", "BK", "-1", "SC", "-1", "END"};
    ShowScript(script);
    Frame();
    KeepFrame("scene-black-page");
    EXPECT_EQ(PixelAt(300, 100), 0u);                       // no picture
    EXPECT_GT(CountColour(90, 362, 560, 380, kWhite), 20);  // the line
    EXPECT_NE(PixelAt(81, 352), 0u);                        // the window frame

    Frame(Press{.decide = true});
    ASSERT_EQ(gs.pageIndex, 1);
    EXPECT_EQ(gs.lineCount[1], 0);
    EXPECT_EQ(CountColour(90, 362, 560, 380, kWhite), 0);
    EXPECT_NE(PixelAt(81, 352), 0u);  // the empty window is still drawn
}

TEST(ScenePlayer, HiddenTextBlocksPagingButTheEndKeyStillWorks) {
    FrontFresh();
    const char* const script[] = {"一", "SC", "-1", "二", "SC", "-1", "三", "SC", "-1", "END"};
    ShowScript(script);
    Frame(Press{.cancel = true});
    EXPECT_EQ(gs.textHidden, 1);
    EXPECT_EQ(CountColour(80, 352, 560, 468, kWhite), 0) << "no window while hidden";
    for (Press p : {Press{.decide = true}, Press{.next = true}, Press{.left = true}, Press{.wheel = -1}}) {
        Frame(p);
        EXPECT_EQ(gs.pageIndex, 0);
    }
    Frame(Press{.right = true});  // a right click shows the text again
    EXPECT_EQ(gs.textHidden, 0);
    Frame(Press{.decide = true});
    EXPECT_EQ(gs.pageIndex, 1);
    Frame(Press{.cancel = true});
    Frame(Press{.end = true});
    EXPECT_EQ(gs.cgEventState, SceneStep::End);
}

TEST(ScenePlayer, OnlySingleWheelNotchesTurnPages) {
    FrontFresh();
    const char* const script[] = {"一", "SC", "-1", "二", "SC", "-1", "三", "SC", "-1", "END"};
    ShowScript(script);
    Frame(Press{.wheel = -2});
    EXPECT_EQ(gs.pageIndex, 0);
    Frame(Press{.wheel = -1});
    EXPECT_EQ(gs.pageIndex, 1);
    Frame(Press{.wheel = 2});
    EXPECT_EQ(gs.pageIndex, 1);
    Frame(Press{.wheel = 1});
    EXPECT_EQ(gs.pageIndex, 0);
    EXPECT_EQ(gs.sceneBackward, 1);
    Frame(Press{.wheel = 1});  // before the first page of a story scene: the first page again
    EXPECT_EQ(gs.pageIndex, 0);
    EXPECT_EQ(gs.cgEventState, SceneStep::Play);
    Frame(Press{.next = true});
    Frame(Press{.left = true});
    EXPECT_EQ(gs.pageIndex, 2);
    Frame(Press{.decide = true});  // past the last page: the scene ends
    EXPECT_EQ(gs.cgEventState, SceneStep::End);
    Frame();
    EXPECT_EQ(gs.cgEventState, 0);
    EXPECT_EQ(gs.sceneNumber, 0);
}

TEST(ScenePlayer, GalleryChainsThroughTheScenesSeen) {
    FrontFresh();
    gs.gallery[3] = gs.gallery[9] = 1;
    StartScene(9, true);
    for (int guard = 0; guard < 100 && gs.sceneNumber == 9; ++guard) Frame(Press{.decide = true});
    EXPECT_EQ(gs.sceneNumber, 3);  // past the end of scene 9: on to scene 3
    EXPECT_EQ(gs.cgEventState, SceneStep::LoadPicture);
    for (int i = 0; i < 2; ++i) Frame();
    ASSERT_EQ(gs.cgEventState, SceneStep::Play);
    EXPECT_EQ(gs.pageIndex, 0);

    Frame(Press{.wheel = 1});  // back from the first page of scene 3: scene 9 from its end
    EXPECT_EQ(gs.sceneNumber, 9);
    for (int i = 0; i < 2; ++i) Frame();
    ASSERT_EQ(gs.cgEventState, SceneStep::Play);
    EXPECT_EQ(gs.sceneBackward, 1);
    EXPECT_EQ(gs.pageIndex, gs.pageCount - 1);
    EXPECT_EQ(gs.endingState, 0);
}

TEST(ScenePlayer, StoryScenesRewriteTheGalleryFileEveryTime) {
    FrontFresh();
    gs.sound.currentMusic = 4;
    StartScene(5, false);
    std::string file = ReadFileBytes(SavePath("CG.dat"));
    ASSERT_EQ(file.size(), 400u);
    for (int n = 0; n < 100; ++n) EXPECT_EQ(file[n * 4], n == 5 ? 1 : 0) << n;
    EXPECT_EQ(gs.sound.currentMusic, 1);
    EXPECT_EQ(gs.sound.resumeMusic, 4);
    for (int guard = 0; guard < 100 && gs.cgEventState != SceneStep::Idle; ++guard) Frame(Press{.decide = true});
    EXPECT_EQ(gs.cgEventState, 0);
    EXPECT_EQ(gs.sound.currentMusic, 4);
    EXPECT_EQ(gs.endingState, 0);

    std::remove(SavePath("CG.dat").c_str());
    StartScene(5, false);
    EXPECT_EQ(ReadFileBytes(SavePath("CG.dat")), file);
}

TEST(ScenePlayer, TheFinalSceneLeadsToTheEndingOnlyInTheStory) {
    FrontFresh();
    gs.eventFlags[kFlagFinalEvent] = 1;
    gs.gallery[41] = 1;
    StartScene(41, true);
    Frame(Press{.end = true});
    Frame();
    EXPECT_EQ(gs.cgEventState, 0);
    EXPECT_EQ(gs.endingState, 0);

    StartScene(41, false);
    Frame(Press{.end = true});
    Frame();
    EXPECT_EQ(gs.endingState, EndingStep::Start);
}

TEST(ScenePlayer, GallerySilenceIsUndoneWhenTheSceneEnds) {
    FrontFresh();
    gs.sound.currentMusic = 2;
    gs.sceneMusicOff = gs.sceneEffectsOff = 1;
    gs.gallery[1] = 1;
    StartScene(1, true);
    EXPECT_EQ(gs.sound.musicOff, 1);
    EXPECT_EQ(gs.sound.effectsOff, 1);
    EXPECT_EQ(gs.sound.currentMusic, -1);
    Frame(Press{.end = true});
    Frame();
    EXPECT_EQ(gs.sound.musicOff, 0);
    EXPECT_EQ(gs.sound.effectsOff, 0);
    EXPECT_EQ(gs.sound.currentMusic, 2);
    EXPECT_EQ(gs.sceneFromGallery, 0);
}

TEST(ScenePlayer, ANumberThatNamesNoSceneEndsAtOnce) {
    FrontFresh();
    for (int n : {-1, 0, 42, 99}) {
        gs.sceneNumber = n;
        gs.cgEventState = SceneStep::Start;
        Frame();
        Frame();
        EXPECT_EQ(gs.cgEventState, 0) << n;
        EXPECT_EQ(gs.gallery[0], 0);
    }
}
