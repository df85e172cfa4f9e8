/*
 * Fits each map's people to the story: ApplyPeopleRules picks the current map by name and, from
 * the event flags and party rows in the shared gs, shows, hides, moves or re-scripts slots of the
 * live people list and edits overlay cells. Every slot write goes through Slot, so a rule never
 * reaches past the list's end marker. BossAftermathFor turns a beaten enemy's name into flag
 * changes, party joins and messages that those rules read later. ReturnToHideout reloads the
 * hideout and picks its greeting from the people then visible. CheckMirror and CheckSceneSpots
 * test exact scroll positions to set the mirror result and start the サハラの街 scene.
 */
#include "story/story_rules.h"

#include <cstring>

#include "core/audio.h"
#include "core/game_state.h"
#include "core/party.h"
#include "data/enemies.h"
#include "data/items.h"
#include "platform/platform.h"
#include "core/starts.h"
#include "core/dialogue_paging.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "world/movement.h"
#include "world/story_flags.h"
#include "world/transition.h"

namespace {

int F(int n) { return gs.eventFlags[n]; }
int Joined(int row) { return gs.party[row].joined; }

// A people slot of the live list, or nullptr when the map has no people or
// the list ends before it (rules never write past the end slot).
PersonSlot* Slot(int n) {
    if (CurrentMapDef().peopleSet == -1 || n < 0 || n >= kPeopleSlots) return nullptr;
    // A visible value of 255 marks the end of the list, so slots 0..n are scanned for it: with the
    // marker in slot 3, both Slot(3) and Slot(5) give nullptr and any rule naming them does
    // nothing.
    for (int i = 0; i <= n; ++i)
        if (gs.people[i].visible == 255) return nullptr;
    return &gs.people[n];
}

// Every helper from here to SlotVisible goes through Slot, so a rule naming a slot this map lacks
// is skipped.
void Show(int n) {
    if (PersonSlot* p = Slot(n)) p->visible = 1;
}
void Hide(int n) {
    if (PersonSlot* p = Slot(n)) p->visible = 0;
}
void HideRange(int first, int last) {
    for (int n = first; n <= last; ++n) Hide(n);
}
void Talk(int n, int dialogue) {
    if (PersonSlot* p = Slot(n)) p->dialogueNumber = dialogue;
}
// Unlike the two-argument form, this one also replaces the slot's service.
void Talk(int n, int dialogue, int service) {
    if (PersonSlot* p = Slot(n)) {
        p->dialogueNumber = dialogue;
        p->service = service;
    }
}
void Put(int n, int facing, int x, int y) {
    if (PersonSlot* p = Slot(n)) {
        p->facing = static_cast<uint8_t>(facing);
        p->x = x;
        p->y = y;
    }
}
// A missing slot counts as not visible, which ReturnToHideout relies on when no one stands at slot
// 2 or 11.
bool SlotVisible(int n) {
    const PersonSlot* p = Slot(n);
    return p && p->visible == 1;
}

bool Is(PlaceName place) { return OnMap(place); }

void Hideout() {
    // Each party row r owns two hideout slots: 2+r, shown while she has hp, and 11+r, shown while
    // she is down. For example, row 3 at 0 hp hides slot 5 and shows slot 14. A row that has not
    // joined, or the companion while partyMode is 2, has both slots hidden.
    for (int r = 1; r <= 8; ++r) {
        bool away = gs.partyMode == 2 && gs.companionRow == r;
        if (Joined(r) >= 1 && !away) {
            bool up = gs.party[r].hp > 0;
            (up ? Show : Hide)(2 + r);
            (up ? Hide : Show)(11 + r);
        } else {
            Hide(2 + r);
            Hide(11 + r);
        }
    }
    // Slots 0 and 1 are re-scripted by several checks below; the last one that matches wins. With
    // row 1 joined and row 2 joined and マリサ blessed, 35 and 36 replace 8 and 9.
    if (Joined(1) >= 1) {
        Talk(0, 8);
        Talk(1, 9);
    }
    // Each of these sets one overlay cell to 0 once its pair of conditions holds; the cells lie on
    // rows 6 and 10, six columns apart.
    if ((Joined(2) >= 1 || F(kFlagDinner) == kDinnerFreed) && F(kFlagMarisaBlessed) == 1) {
        Talk(0, 35);
        Talk(1, 36);
        SetOverlayCell(7, 6, 0);
    }
    if ((Joined(3) >= 1 || F(kFlagDinner) == kDinnerFreed) && F(kFlagMineaBlessed) == 1) SetOverlayCell(13, 6, 0);
    if (Joined(4) >= 1 && F(kFlagManyaBlessed) == 1) SetOverlayCell(19, 6, 0);
    if (Joined(5) >= 1 && F(kFlagLuidaBlessed) == 1) SetOverlayCell(25, 6, 0);
    if (Joined(6) >= 1 && F(kFlagBiancaBlessed) == 1) SetOverlayCell(7, 10, 0);
    if (Joined(7) >= 1 && F(kFlagLuluBlessed) == 1) SetOverlayCell(13, 10, 0);
    if (Joined(8) >= 1 && F(kFlagAirship) >= kAirshipStone && F(kFlagPisakoJoined) == 1) SetOverlayCell(19, 10, 0);
    // Slots 2 and 11 are the pair ReturnToHideout checks to pick its greeting; here slot 2 gives
    // way to slot 11.
    if (Joined(4) == 1) {
        Hide(2);
        Show(11);
        Talk(0, 5);
        Talk(1, 6);
    } else if (F(kFlagDinner) == kDinnerFreed) {
        Hide(2);
        // Before ルドマン falls, the heroine slots 3-9 and 12-18 are emptied and slot 11 stays as it
        // is, so slot 2 is hidden and a defeat may find nobody there (dialogue 49).
        if (F(kFlagRudomanBeaten) == 1) {
            Show(11);
        } else {
            HideRange(3, 9);
            HideRange(12, 18);
        }
        Talk(0, 3);
        Talk(1, 4);
    }
    if (Joined(8) >= 1 && F(kFlagPisakoJoined) == 1) {
        Talk(0, 38);
        Talk(1, 39);
        // Slot 10 gets dialogue 31 with service 10 only while ピサコ is cleansed and her night flag
        // is still 0.
        if (F(kFlagPisakoNight) == 0 && F(kFlagPisakoCleansed) == 1) Talk(10, 31, 10);
    }
}

// The shrine keepers: a pair of people that move aside once the heroine of
// the shrine has been met.
void ShrineKeepers(int firstSlot, int y, int dialogue) {
    // Places the pair at the same height, facing each other at x 8 and 32: ShrineKeepers(0, 40,
    // 10) puts slot 0 at (8,40) with dialogue 10 and a talk service, and slot 1 at (32,40) with
    // dialogue 11.
    Put(firstSlot, FaceRight, 8, y);
    Talk(firstSlot, dialogue, ServiceTalk);
    Put(firstSlot + 1, FaceLeft, 32, y);
    Talk(firstSlot + 1, dialogue + 1);
}

bool RudomanCastle() {
    // Once ルドマン is beaten, slots 0-8 leave the castle and no dinner rule runs.
    if (F(kFlagRudomanBeaten) == 1) {
        HideRange(0, 8);
        return false;
    }
    // The accepted dinner sends the hero alone (partyMode 1, no companion row) into the basement.
    // The scroll, party and map fields are all set before LoadMap is called, and true is returned
    // only on this path.
    if (F(kFlagDinner) == kDinnerAccepted) {
        constexpr int basement = MapRow("ルドマン城Ｂ１");
        gs.scrollX = -56;
        gs.scrollY = 24;
        gs.partyMode = 1;
        gs.companionRow = -1;
        gs.party[0].facing = FaceDown;
        gs.mapNumber = basement;
        LoadMap();
        return true;
    }
    if (F(kFlagDinner) == kDinnerFreed) Talk(0, 7, ServiceQuestion);
    return false;
}

void RudomanBasement() {
    if (Joined(4) >= 1) {
        Hide(0);
        return;
    }
    // The LuidaGone state is moved on to Freed here, so the cell clear, slot 1 and the sound
    // happen on one visit only.
    if (F(kFlagDinner) == kDinnerLuidaGone) {
        SetOverlayCell(0, 10, 0);
        Show(1);
        gs.eventFlags[kFlagDinner] = kDinnerFreed;
        PlayEffect(kSoundHidden);
    }
}

void Sahara() {
    bool joined = Joined(5) >= 1;
    // The cases are checked in order, so a joined ビアンカ never reaches the oasis-state cases below.
    if (joined && gs.airship.available == 1) {
        Hide(5);
        // Put needs a facing, so slot 4 keeps its current one; 0 is only used when the slot is
        // missing, and then Put does nothing.
        Put(4, Slot(4) ? Slot(4)->facing : 0, 24, 40);
        Show(6);
        Hide(7);
        // With ビアンカ as companion, row5Stage 1 (set by CheckSceneSpots) gives 8 and any other stage
        // gives 9; any other companion gives 11.
        Talk(4, gs.companionRow == 5 ? (gs.row5Stage == 1 ? 8 : 9) : 11);
    } else if (joined) {
        Hide(5);
        Talk(4, gs.companionRow == 5 ? 7 : 17);
    } else if (F(kFlagOasis) == kOasisNight || F(kFlagOasis) == kOasisGossip) {
        Talk(5, 6);
    } else if (F(kFlagOasis) == kOasisFound) {
        Hide(5);
    }
}

void SantoheimCastleUpstairs() {
    if (CompanionAlive(7)) {
        Put(1, FaceDown, 112, 8);
        Talk(1, 11);
    }
    // Once ピサコ has joined, the return skips the false-king rules below.
    if (Joined(8) >= 1 && F(kFlagPisakoJoined) == 1) {
        Show(0);
        Talk(0, 3, ServiceQuestion);
        return;
    }
    if (F(kFlagFalseKingFell) == 1)
        Hide(0);
    else if (gs.companionRow != 7)
        Talk(0, 9);
}

void SantoheimCastle() {
    if (F(kFlagFalseKingFell) == 1)
        for (int n = 3; n <= 5; ++n) Talk(n, 7);
    // The dialogue for slots 0-2 goes by priority: ピサコ joined gives 2, a living アリーナ companion
    // gives 1, and アリーナ merely joined gives 3. If none holds, the slots keep their loaded places.
    int d;
    if (F(kFlagPisakoJoined) == 1)
        d = 2;
    else if (CompanionAlive(7))
        d = 1;
    else if (Joined(7) >= 1)
        d = 3;
    else
        return;
    for (int n = 0; n <= 2; ++n) Talk(n, d);
    Put(0, FaceRight, 144, 216);
    Put(1, FaceLeft, 176, 216);
    Put(2, FaceRight, 144, 224);
}

}  // namespace

// Only the first map name that matches is handled. The result is false except on ルドマン城, where it
// is true only after RudomanCastle has loaded the basement.
bool ApplyPeopleRules() {
    if (Is("フィールド")) {
        if (F(kFlagFalseKingFell) == 1) {
            SetOverlayCell(2, 35, 133);
            SetOverlayCell(130, 35, 133);
        }
        if (F(kFlagPisakoJoined) == 1) {
            SetOverlayCell(2, 43, 133);
            SetOverlayCell(130, 43, 133);
        }
    } else if (Is("南の洞窟")) {
        if (Joined(1) >= 1 || F(kFlagHeroinesSold) == 1) Hide(0);
    } else if (Is("アジト")) {
        Hideout();
    } else if (Is("祠１") || Is("祠２")) {
        // マリサ's blessing is offered only while she travels with the hero.
        if (!CompanionAlive(1)) Talk(1, 6, ServiceTalk);
    } else if (Is("カンダタの塔３Ｆ")) {
        if (F(kFlagHenchmanBeaten) == 1) Hide(0);
    } else if (Is("ハラハラの街２Ｆ")) {
        if (CompanionAlive(2)) {
            Put(0, FaceDown, 240, 32);
            Talk(0, 3, ServiceQuestion);
            Put(1, FaceDown, 200, 208);
            Talk(1, 2);
            HideRange(2, 27);
        }
        // This runs after the companion branch, so once マーニャ is won or the heroines are sold, all
        // slots 0-27 are hidden, including the two just placed.
        if (Joined(3) >= 1 || F(kFlagHeroinesSold) == 1) HideRange(0, 27);
    } else if (Is("サビ村")) {
        if (HasItem("水晶玉")) Talk(2, 3, ServiceQuestion);
        if (Joined(2) >= 1 || F(kFlagHeroinesSold) == 1) Hide(2);
    } else if (Is("祠５") || Is("祠６")) {
        if (CompanionAlive(2) && F(kFlagMineaNight) == 0) {
            Talk(0, 3, ServiceQuestion);
            Talk(1, 6);
        }
        if (CompanionAlive(3) && F(kFlagManyaNight) == 0) {
            Talk(2, 7, ServiceQuestion);
            Talk(3, 6);
        }
        // These run after the question services above, so a blessed heroine's keepers take over
        // slots 0-1 or 2-3 with a plain talk pair.
        if (F(kFlagMineaBlessed) == 1) ShrineKeepers(0, 40, 10);
        if (F(kFlagManyaBlessed) == 1) ShrineKeepers(2, 312, 10);
    } else if (Is("ルドマンの街")) {
        if (F(kFlagRudomanBeaten) == 1) Hide(7);
        if (F(kFlagDinner) == kDinnerFreed) Show(4);
        // This comes after Show(4), so a joined ルイーダ keeps slot 4 hidden even after a freed
        // dinner.
        if (Joined(4) >= 1) Hide(4);
    } else if (Is("ルドマン城")) {
        return RudomanCastle();
    } else if (Is("ルドマン城Ｂ１")) {
        RudomanBasement();
    } else if (Is("祠７") || Is("祠８")) {
        if (F(kFlagRudomanBeaten) == 1) {
            Hide(2);
            Hide(3);
        }
        if (CompanionAlive(4) && F(kFlagLuidaNight) == 0) {
            Talk(0, 2, ServiceQuestion);
            Talk(1, 5);
        }
        if (F(kFlagLuidaBlessed) == 1) ShrineKeepers(0, 40, 6);
    } else if (Is("トミナの街")) {
        if (F(kFlagKandataBeaten) >= 1) Talk(4, 7, ServiceTalk);
    } else if (Is("カンダタの洞窟Ｂ５Ｆ")) {
        if (F(kFlagKandataBeaten) == 1) Hide(0);
    } else if (Is("サハラの街")) {
        Sahara();
    } else if (Is("オアシスの村")) {
        if (Joined(5) >= 1) {
            Hide(3);
        } else if (F(kFlagOasis) == kOasisGossip || F(kFlagOasis) == kOasisFound) {
            gs.eventFlags[kFlagOasis] = kOasisFound;
            Show(3);
        }
    } else if (Is("オマン湖の祠")) {
        if (F(kFlagFalseKingFell) == 1) {
            Talk(0, 2);
            Talk(1, 3);
        }
        // Later checks overwrite slots 0 and 1, so a cleansed ピサコ's 6 and 7 win over the
        // false-king and companion dialogues; married, her night done, both slots get 9.
        if (CompanionAlive(8) && F(kFlagPisakoJoined) == 1) {
            if (F(kFlagPisakoNight) == 0) {
                Talk(0, 4);
                Talk(1, 5);
            } else {
                int d = gs.married == 1 ? 9 : 8;
                Talk(0, d);
                Talk(1, d);
            }
        }
        if (F(kFlagPisakoCleansed) == 1) {
            Talk(0, 6);
            Talk(1, 7);
        }
    } else if (Is("魔法の鍵の塔４Ｆ")) {
        if (F(kFlagGolemBeaten) == 1) Hide(0);
    } else if (Is("祠９") || Is("祠１０")) {
        if (CompanionAlive(5) && F(kFlagBiancaNight) == 0) {
            Talk(0, 2, ServiceQuestion);
            Talk(1, 5);
        }
        if (F(kFlagBiancaBlessed) == 1) ShrineKeepers(0, 40, 6);
    } else if (Is("賢者の塔")) {
        if (Joined(6) >= 1) {
            Hide(0);
            Hide(1);
        }
        // With the hero alone, slot 1 is moved to (248,288) and given dialogue 4.
        if (gs.partyMode == 1) {
            Put(1, FaceRight, 248, 288);
            Talk(1, 4);
        }
    } else if (Is("祠１１") || Is("祠１２")) {
        // Her blessing is asked only while ルル herself travels along.
        if (CompanionAlive(6) && F(kFlagLuluNight) == 0) {
            Talk(0, 2, ServiceQuestion);
            Talk(1, 5);
        }
        if (F(kFlagLuluBlessed) == 1) ShrineKeepers(0, 344, 6);
    } else if (Is("サントハイムの街")) {
        if (Joined(7) >= 1) {
            Hide(4);
            if (F(kFlagFalseKingFell) == 1) {
                // After the false king falls, slot 6 appears with dialogue 9 or 8 depending on
                // whether アリーナ is the companion, until ピサコ joins and it is hidden.
                if (F(kFlagPisakoJoined) == 1) {
                    Hide(6);
                } else {
                    Show(6);
                    Talk(6, gs.companionRow == 7 ? 9 : 8);
                }
            } else {
                Show(5);
            }
        }
    } else if (Is("サントハイム城２Ｆ")) {
        SantoheimCastleUpstairs();
    } else if (Is("サントハイム城")) {
        SantoheimCastle();
    } else if (Is("シド兄弟の家")) {
        if (F(kFlagAirship) == 0 && HasItem("飛空石")) {
            Talk(0, 2, ServiceQuestion);
            Talk(1, 5);
        }
        if (F(kFlagAirship) == kAirshipStone) {
            // With アリーナ along he asks for her flight, or, while her first
            // night is still to come, sends the two to rest first.
            int d = gs.companionRow != 7 ? 6 : F(kFlagArinaNight) == 0 ? 7 : 11;
            Talk(0, d, ServiceTalk);
            Talk(1, 8);
        }
        if (F(kFlagAirship) == kAirshipFlown) {
            Talk(0, 9, ServiceTalk);
            Talk(1, 10);
        }
    } else if (Is("最後の鍵の洞窟Ｂ５Ｆ")) {
        if (F(kFlagBahamutBeaten) == 1) Hide(0);
    } else if (Is("オマン湖の洞窟Ｂ７Ｆ")) {
        if (F(kFlagPisakoJoined) == 1) Hide(0);
    } else if (Is("ケツの穴Ｂ３Ｆ")) {
        if (F(kFlagGeneralBeaten) == 1) Hide(0);
    }
    return false;
}

const char* EnemyNameAt(int index) {
    // An index outside the table or an unnamed entry gives "", which matches no boss in
    // BossAftermathFor.
    if (index < 0 || index >= kEnemyCapacity || !EnemyTable[index].name) return "";
    return EnemyTable[index].name;
}

const char* EnemyDisplayName(const char* enemy) {
    constexpr NamedEnemy kSuperPisako = "スーパーデスピサコ";
    // Only this one name is shortened for display; every other name is returned as passed.
    return std::strcmp(enemy, kSuperPisako.text) == 0 ? "ピサコ" : enemy;
}

// Before the false king it unmasks him; in the town, with アリーナ joined,
// it shows the true king. Other maps leave the result alone.
void CheckMirror() {
    if (OnMap("サントハイム城２Ｆ")) {
        // Set to 1 only at scroll (80,-24) while the false king still reigns, and to 0 anywhere
        // else on this floor.
        gs.MirrorResult = gs.scrollX == 80 && gs.scrollY == -24 && gs.eventFlags[kFlagFalseKingFell] == 0 ? 1 : 0;
    } else if (OnMap("サントハイムの街")) {
        gs.MirrorResult =
            gs.scrollX == 224 && gs.scrollY == -40 && gs.party[7].joined > 0 && gs.eventFlags[kFlagFalseKingFell] == 0 ? 10 : 0;
    }
}

// Uses the enemy at gs.battleEnemyIndex; an index with no name leads to no change.
void BossAftermath() { BossAftermathFor(EnemyNameAt(gs.battleEnemyIndex)); }

// Exactly one branch runs, picked by the full enemy name, and unknown names change nothing. Each
// heroine branch clears her blessed flag and sets her night flag to 1; the shrine question rules
// need that night flag at 0.
void BossAftermathFor(const char* enemy) {
    auto is = [enemy](NamedEnemy boss) { return std::strcmp(enemy, boss.text) == 0; };
    auto join = [](int row) { gs.party[row].joined = 1; };
    int* f = gs.eventFlags;
    if (is("女戦士マリサ")) {
        // Only the first three heroines record a count in kFlagHeroinesWon (1, 2, 3).
        f[kFlagMarisaBlessed] = 0, f[kFlagMarisaNight] = 1, f[kFlagHeroinesWon] = 1;
        join(1);
        ShowFieldMessage(FieldMessageStep::Captured);
    } else if (is("カンダタ子分")) {
        f[kFlagHenchmanBeaten] = 1;
        Hide(0);
    } else if (is("占い師ミネア")) {
        f[kFlagMineaBlessed] = 0, f[kFlagMineaNight] = 1, f[kFlagHeroinesWon] = 2;
        join(2);
        ShowFieldMessage(FieldMessageStep::Captured);
    } else if (is("踊り子マーニャ")) {
        f[kFlagManyaBlessed] = 0, f[kFlagManyaNight] = 1, f[kFlagHeroinesWon] = 3;
        join(3);
        ShowFieldMessage(FieldMessageStep::Captured);
    } else if (is("大富豪ルドマン")) {
        // Rows 1-3 come back with full hp and mp and no poison, and the sold flag is cleared so
        // their maps show them again.
        for (int row = 1; row <= 3; ++row) {
            CharacterRecord& c = gs.party[row];
            c.hp = c.maxHp;
            c.mp = c.maxMp;
            c.poisoned = 0;
        }
        f[kFlagHeroinesSold] = 0, f[kFlagRudomanBeaten] = 1;
        ShowFieldMessage(FieldMessageStep::FriendsFreed);
        Hide(0);
    } else if (is("裏切りのルイーダ")) {
        f[kFlagLuidaBlessed] = 0, f[kFlagLuidaNight] = 1;
        join(4);
        ShowFieldMessage(FieldMessageStep::Captured);
    } else if (is("大盗賊カンダタ")) {
        f[kFlagKandataBeaten] = 1;
        Hide(0);
    } else if (is("人妻ビアンカ")) {
        f[kFlagBiancaBlessed] = 0, f[kFlagBiancaNight] = 1;
        join(5);
        ShowFieldMessage(FieldMessageStep::Captured);
    } else if (is("アイスゴーレム")) {
        f[kFlagGolemBeaten] = 1;
        Hide(0);
    } else if (is("女賢者ルル")) {
        f[kFlagLuluBlessed] = 0, f[kFlagLuluNight] = 1;
        join(6);
        ShowFieldMessage(FieldMessageStep::Captured);
    } else if (is("アリーナ姫")) {
        f[kFlagArinaSpare] = 0, f[kFlagArinaNight] = 1;
        join(7);
        gs.treasureStates[49][0].available = 1;
        gs.treasureStates[49][1].available = 1;
        ShowFieldMessage(FieldMessageStep::Captured);
    } else if (is("バハムート")) {
        f[kFlagBahamutBeaten] = 1;
        Hide(0);
    } else if (is("偽の王")) {
        // No flag is set here: slot 0 is re-scripted and the talk continues through
        // StartConversation(0).
        Talk(0, 2);
        StartConversation(0);
    } else if (is("デスピサコ")) {
        Talk(0, 3, ServiceTalk);
        StartConversation(0);
    } else if (is("スーパーデスピサコ")) {
        f[kFlagPisakoNight] = 1, f[kFlagPisakoCleansed] = 0, f[kFlagPisakoJoined] = 1;
        // A row already joined keeps its joined value, for example 2, rather than being reset to
        // 1.
        if (gs.party[8].joined == 0) join(8);
        gs.treasureStates[50][0].available = 1;
        ShowFieldMessage(FieldMessageStep::Captured);
    } else if (is("悪魔将軍")) {
        // Its own flag: 70 means the final story event and ends the game.
        f[kFlagGeneralBeaten] = 1;
        Hide(0);
    }
}

void ReturnToHideout(int kind) {
    // Home again: nothing forces a load after a defeat, so the load screen
    // may be left by cancel from here on.
    gs.loadNoCancel = 0;
    // The position, map and riding state are set before LoadMap is called.
    gs.scrollX = -64;
    gs.scrollY = 0;
    gs.mapNumber = MapRow("アジト");
    // Riding nothing, so the hideout's own music plays.
    gs.ship.onBoard = 0;
    gs.airship.onBoard = 0;
    gs.moveSpeed = 1;
    gs.walkThreshold = 30;
    LoadMap();
    CharacterRecord& hero = gs.party[0];
    hero.facing = FaceUp;
    // The companion is placed 8 below the hero and facing up, and only when partyMode is 2 or more
    // and the row is a valid 1-8.
    if (gs.partyMode >= 2 && gs.companionRow >= 1 && gs.companionRow <= 8) {
        CharacterRecord& c = gs.party[gs.companionRow];
        c.x = hero.x;
        c.y = hero.y + 8;
        c.facing = FaceUp;
    }
    ResetTrail();
    constexpr int village = MapRow("クエール村");
    // The ship and airship are returned to the spots stored for クエール村.
    gs.ship.x = MapTable[village].shipX;
    gs.ship.y = MapTable[village].shipY;
    gs.airship.x = MapTable[village].airshipX;
    gs.airship.y = MapTable[village].airshipY;
    int dialogue = -1;
    switch (kind) {
        // A brand-new game is greeted as one; the next cycle's wording only
        // follows an ending.
        case HideoutReturn::NewGame: dialogue = gs.clearCount > 0 ? 40 : 48; break;
        // Slot 2 gives 43 and slot 11 gives 44; with neither visible there is no greeting.
        case HideoutReturn::AfterBoss: dialogue = SlotVisible(2) ? 43 : SlotVisible(11) ? 44 : -1; break;
        case HideoutReturn::WithFriends: dialogue = 45; break;
        case HideoutReturn::Defeated:
            // The 999 added is capped at the maximum: hp 30 of 200 becomes 200. Gold halves
            // rounding down, so 7 becomes 3.
            hero.hp = hero.hp + 999 > hero.maxHp ? hero.maxHp : hero.hp + 999;
            hero.mp = hero.mp + 999 > hero.maxMp ? hero.maxMp : hero.mp + 999;
            gs.Gold /= 2;
            // With nobody at the counter the loss is still told (dialogue 49).
            dialogue = SlotVisible(2) ? 41 : SlotVisible(11) ? 42 : 49;
            break;
        default: break;
    }
    if (dialogue >= 0) {
        StartScriptedMessage(dialogue);
        // The fade-in draws this page before the conversation starts: show
        // the right line, not where the last talk stopped.
        gs.LineIndex = FindDialogue(dialogue);
    }
}

void CheckSceneSpots() {
    // The spot is only tested between steps, off the airship and with no transition running.
    if (gs.stepCounter != 0 || gs.airship.onBoard == 1 || gs.transitionState != TransitionStep::Idle) return;
    if (!OnMap("サハラの街") || gs.airship.available != 1 || gs.row5Stage != 0 || gs.companionRow != 5) return;
    if ((gs.scrollX == -48 || gs.scrollX == -56) && gs.scrollY == 24) {
        gs.sceneNumber = 25;
        StartTransition(TransitionStep::StoryFade, TransitionKind::StoryScene);
        // Setting row5Stage to 1 stops the scene from firing again and switches Sahara's slot 4 to
        // dialogue 8.
        gs.row5Stage = 1;
    }
}
