// Short messages of things that happen to the party in the field, and the
// lines of the search.
#include "ui/field_messages.h"

#include <cstdio>

#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/party.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "world/field_events.h"
#include "world/map_table.h"
#include "story/story_rules.h"
#include "world/transition.h"

namespace {

// True on the frame either the decide or the cancel button is pressed, so every waiting message
// step below accepts both buttons.
bool KeyPressed() { return ButtonPressed(kDecideButton) || ButtonPressed(kCancelButton); }

const char* HeroName() { return gs.party[0].name; }
const char* CompanionName() { return HasCompanion() ? gs.party[gs.companionRow].name : ""; }
const char* Enemy() { return EnemyNameAt(gs.battleEnemyIndex); }

// The shared box behind every field and search message; each Draw function draws it first, so any
// step without a line of its own shows the box empty.
void Window() { MessageWindow(352, 80, 480, 116, 0); }
// Draws text on row k of that box; rows are 20 apart, so k = 1 sits 20 below kMessageTextY.
void Line(int k, const char* text) { DrawString(kMessageTextX, kMessageTextY + 20 * k, text, gs.TextColour); }

}  // namespace

// Only stores the step. RunFieldMessage advances it each frame, DrawFieldMessage draws it, and any
// value above zero also keeps the menu hint hidden.
void ShowFieldMessage(int message) { gs.FieldMessageState = message; }

// When an effect-ended message is already showing, it is turned into the combined step so both
// lines appear; for example HolyWaterOut becomes HolyWaterAndFloatOut, drawn as the holy water
// line with the float line under it. Any other state, including Idle, is replaced by the float
// line alone.
void ShowFloatRunOut() {
    int& s = gs.FieldMessageState;
    s = s == FieldMessageStep::HolyWaterOut   ? FieldMessageStep::HolyWaterAndFloatOut
        : s == FieldMessageStep::GoldWaterOut ? FieldMessageStep::GoldWaterAndFloatOut
        : s == FieldMessageStep::HetorosOut   ? FieldMessageStep::HetorosAndFloatOut
                                              : FieldMessageStep::FloatOut;
}

void RunFieldMessage() {
    switch (gs.FieldMessageState) {
        // The defeat music plays only when the hero was alone; with a companion his fall does not
        // end the party. Moving at once to the Wait step keeps the music from being started again
        // on the next frame.
        case FieldMessageStep::HeroDown:
            if (!HasCompanion()) PlayMusicOnce(kMusicDefeat);
            gs.FieldMessageState = FieldMessageStep::HeroDownWait;
            break;
        case FieldMessageStep::PartyDown:
            PlayMusicOnce(kMusicDefeat);
            gs.FieldMessageState = FieldMessageStep::PartyDownWait;
            break;
        // With no companion, the press clears the hero's poison and sends him back to the hideout
        // as defeated; with a companion the message simply closes and play goes on.
        case FieldMessageStep::HeroDownWait:
            if (!KeyPressed()) break;
            gs.FieldMessageState = FieldMessageStep::Idle;
            if (!HasCompanion()) {
                gs.party[0].poisoned = 0;
                ReturnToHideout(HideoutReturn::Defeated);
            }
            break;
        // Both members' poison is cleared before the return, so neither arrives at the hideout
        // poisoned; the companion's row is touched only when one is set.
        case FieldMessageStep::PartyDownWait:
            if (!KeyPressed()) break;
            gs.FieldMessageState = FieldMessageStep::Idle;
            gs.party[0].poisoned = 0;
            if (HasCompanion()) gs.party[gs.companionRow].poisoned = 0;
            ReturnToHideout(HideoutReturn::Defeated);
            break;
        // The way home keeps how it was entered, which picks its wording.
        case FieldMessageStep::Captured:
            if (KeyPressed()) gs.FieldMessageState = FieldMessageStep::HomeWithHeroine;
            break;
        case FieldMessageStep::EmptyWindow:
            if (KeyPressed()) gs.FieldMessageState = FieldMessageStep::HomeFromPrison;
            break;
        case FieldMessageStep::FriendsFreed:
            if (KeyPressed()) gs.FieldMessageState = FieldMessageStep::HomeWithFriends;
            break;
        // A press starts the story fade: the friends' return picks the RescuedFriends kind, the
        // other two the DefeatedBoss kind. The state is read for that choice before it is cleared
        // to Idle.
        case FieldMessageStep::HomeWithHeroine:
        case FieldMessageStep::HomeFromPrison:
        case FieldMessageStep::HomeWithFriends:
            if (!KeyPressed()) break;
            StartTransition(TransitionStep::StoryFade, gs.FieldMessageState == FieldMessageStep::HomeWithFriends
                                                           ? TransitionKind::RescuedFriends
                                                           : TransitionKind::DefeatedBoss);
            gs.FieldMessageState = FieldMessageStep::Idle;
            break;
        // Effect-ended, door, companion-down and every other plain message close on either button.
        default:
            if (KeyPressed()) gs.FieldMessageState = FieldMessageStep::Idle;
            break;
    }
}

void ShowMenuHint() {
    if (gs.menuHintMs <= 0) return;
    // Opening the menu ends the hint for good by zeroing its time, so it never comes back.
    if (gs.menuState > 0) {
        gs.menuHintMs = 0;
        return;
    }
    // Any other open screen hides the hint without spending its time; it comes back when they
    // close.
    if (gs.transitionState > 0 || gs.conversationState > 0 || gs.FieldMessageState > 0 || gs.SearchState > 0) return;
    // Counts down by the frame's wait in ms; with kMenuHintMs at 4000 and a FrameWait of 16, the
    // hint stays up for 250 shown frames.
    gs.menuHintMs -= gs.FrameWait;
    MessageWindow(436, 16, 132, 32, 0);
    DrawString(34, 444, "Ｘ：メニュー", gs.TextColour);
}

void DrawFieldMessage() {
    static const char kHolyWater[] = "聖水の効果が切れた！";
    static const char kGoldWater[] = "黄金水の効果が切れた！";
    static const char kHetoros[] = "ヘトロスの効果が切れた！";
    static const char kToramanna[] = "トラマッナの効果が切れた！";
    // snprintf writes at most sizeof text bytes into this buffer, so an overly long name is cut
    // off at its end.
    char text[160];
    Window();
    switch (gs.FieldMessageState) {
        case FieldMessageStep::HolyWaterOut: Line(0, kHolyWater); break;
        // Combined steps come only from ShowFloatRunOut; they put the float line on the second row
        // under the first effect's line.
        case FieldMessageStep::HolyWaterAndFloatOut: Line(0, kHolyWater), Line(1, kToramanna); break;
        case FieldMessageStep::GoldWaterOut: Line(0, kGoldWater); break;
        case FieldMessageStep::GoldWaterAndFloatOut: Line(0, kGoldWater), Line(1, kToramanna); break;
        case FieldMessageStep::HetorosOut: Line(0, kHetoros); break;
        case FieldMessageStep::HetorosAndFloatOut: Line(0, kHetoros), Line(1, kToramanna); break;
        case FieldMessageStep::FloatOut: Line(0, kToramanna); break;
        // Both the step that starts the defeat music and its waiting step draw the same line, so
        // the text stays up across the change.
        case FieldMessageStep::HeroDown:
        case FieldMessageStep::HeroDownWait:
            std::snprintf(text, sizeof text, "%sは死んでしまった・・・・", HeroName());
            Line(0, text);
            break;
        case FieldMessageStep::CompanionDown:
            std::snprintf(text, sizeof text, "%sは死んでしまった・・・・", CompanionName());
            Line(0, text);
            break;
        case FieldMessageStep::PartyDown:
        case FieldMessageStep::PartyDownWait:
            std::snprintf(text, sizeof text, "%s達は全滅してしまった・・・・", HeroName());
            Line(0, text);
            break;
        case FieldMessageStep::DoorOpened:
            std::snprintf(text, sizeof text, "%sは扉を開けた！", HeroName());
            Line(0, text);
            break;
        case FieldMessageStep::DoorLocked: Line(0, "鍵が無いので扉を開ける事は出来ない！"); break;
        // The capture and rescue lines name the enemy at gs.battleEnemyIndex through
        // EnemyDisplayName.
        case FieldMessageStep::Captured:
            std::snprintf(text, sizeof text, "%sをゲットした！", EnemyDisplayName(Enemy()));
            Line(0, text);
            break;
        case FieldMessageStep::FriendsFreed:
            std::snprintf(text, sizeof text, "%sは%sから仲間達を取り戻した！", HeroName(), EnemyDisplayName(Enemy()));
            Line(0, text);
            break;
        case FieldMessageStep::HomeWithHeroine:
            std::snprintf(text, sizeof text, "%sは%sをアジトに持ち帰った！", HeroName(), EnemyDisplayName(Enemy()));
            Line(0, text);
            break;
        case FieldMessageStep::HomeFromPrison:
            std::snprintf(text, sizeof text, "%sは一旦アジトに戻った。", HeroName());
            Line(0, text);
            break;
        case FieldMessageStep::HomeWithFriends:
            std::snprintf(text, sizeof text, "%sは仲間達をアジトに連れ帰った！", HeroName());
            Line(0, text);
            break;
        default: break;  // 101: the empty window
    }
}

void DrawSearchMessage() {
    // These two search steps have no line of their own, so not even the box is drawn for them.
    if (gs.SearchState == SearchStep::Found || gs.SearchState == SearchStep::NothingAhead) return;
    char text[160];
    Window();
    // A negative map number has no row in MapTable, so the table stays -1.
    int table = gs.mapNumber >= 0 ? MapTable[gs.mapNumber].treasureTable : -1;
    const TreasureSlot* slot = nullptr;
    // The slot is used only when both the found index and the table are in range; otherwise it
    // stays null and the item and gold lines fall back to an empty name and 0.
    if (gs.foundTreasure >= 0 && gs.foundTreasure < kTreasureSlots && table >= 0 && table < kTreasureTableCount)
        slot = &gs.treasureStates[table][gs.foundTreasure];
    switch (gs.SearchState) {
        case SearchStep::OpenChest: Line(0, "宝箱を開けた！"); break;
        case SearchStep::LookInPot: Line(0, "壷の中を覗き込んだ！"); break;
        case SearchStep::OpenDrawer: Line(0, "タンスの中を調べた！"); break;
        // While on board the ship (onBoard 1), the feet search is worded as a dive.
        case SearchStep::SearchFeet: Line(0, gs.ship.onBoard == 1 ? "海の中を潜って調べた！" : "足元を調べた！"); break;
        case SearchStep::FoundItem:
            std::snprintf(text, sizeof text, "なんと%sが見つかった！", slot ? slot->item : "");
            Line(0, text);
            break;
        case SearchStep::FoundGold:
            std::snprintf(text, sizeof text, "%dゴールド手に入れた！", slot ? slot->gold : 0);
            Line(0, text);
            break;
        case SearchStep::BagFull: Line(0, "しかし道具数がいっぱいだった！"); break;
        case SearchStep::PurseFull: Line(0, "しかしお金がいっぱいで持っていけなかった！"); break;
        case SearchStep::FoundNothing: Line(0, "なにも見つからなかった！"); break;
        default: break;
    }
}
