// Finding and skipping dialogues stays inside the block.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/dialogue_paging.h"

namespace {
void Block(std::initializer_list<const char*> lines) {
    InitGameState();
    int i = 0;
    for (const char* l : lines) gs.DialogueLines[i++] = l;
}
}  // namespace

TEST(DialoguePaging, FindAndSkipStopAtTheBlockEnd) {
    Block({"a", "END", "b", "c", "END", "d", "END", "ALL END", "stray", "END"});
    EXPECT_EQ(FindDialogue(0), 0);
    EXPECT_EQ(FindDialogue(1), 2);
    EXPECT_EQ(FindDialogue(2), 5);
    EXPECT_EQ(FindDialogue(3), 0);  // "stray" lies past "ALL END"
    gs.LineIndex = 3;               // inside dialogue 1
    SkipDialogues(1);
    EXPECT_EQ(gs.LineIndex, 5);
    EXPECT_EQ(gs.PageLineCount, 2);
    SelectDialogue(2);
    EXPECT_EQ(gs.LineIndex, 5);
    SkipDialogues(5);  // more than there are: stays on the "ALL END"
    EXPECT_EQ(gs.LineIndex, 7);
}

TEST(DialoguePaging, ABlockWithoutAllEndStopsAtTheLastLine) {
    InitGameState();
    for (int i = 0; i < kDialogueLineCount; ++i) gs.DialogueLines[i] = "x";
    gs.LineIndex = 900;
    SkipDialogues(3);
    EXPECT_GE(gs.LineIndex, 900);
    EXPECT_LT(gs.LineIndex, kDialogueLineCount);
    EXPECT_EQ(FindDialogue(4), 0);
}
