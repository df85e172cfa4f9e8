/*
 * Reacts to where the party stands and to the decide button: map-edge exits and shrine tunnels,
 * entrances, falls and stairs read from the tile and overlay layers, keyed doors, the treasure
 * search, damage floors and poison, and the list of towns for warping. Most checks run only
 * between steps, when gs.stepCounter is 0. FieldStep in movement.cpp ends each step by clearing
 * floorDamageDone and setting poisonTickPending, and ApplyFloorsAndPoison uses both. StartSearch
 * picks a slot into gs.foundTreasure and gs.foundItem and sets SearchState. RunSearch then moves
 * that state one step per decide or cancel press.
 */
#include "world/field_events.h"

#include <cstring>

#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/party.h"
#include "data/items.h"
#include "platform/platform.h"
#include "core/starts.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "world/movement.h"
#include "world/transition.h"

namespace {


// Shrine pairs share one map: walking through the first comes out at the
// second, and back.
void ShrineTunnel(int bottomEdge, int topEdge) {
    // Only the map number changes here. The edge test in CheckMapExits runs after this at the same
    // scroll, so it still starts the exit transition, now with the paired map as the current one.
    static constexpr PlaceName kPairs[][2] = {{"祠１", "祠２"}, {"祠３", "祠４"},   {"祠５", "祠６"},
                                              {"祠７", "祠８"}, {"祠９", "祠１０"}, {"祠１１", "祠１２"}};
    for (const auto& pair : kPairs) {
        if (OnMap(pair[0]) && gs.scrollY == bottomEdge) {
            gs.mapNumber = pair[1].row;
            return;
        }
        if (OnMap(pair[1]) && gs.scrollY == topEdge) {
            gs.mapNumber = pair[0].row;
            return;
        }
    }
}

// The place registered at the adjusted scroll, or -1. Rows without a world
// position (0, 0) are never entrances.
int PlaceAt(int sx, int sy) {
    // Linear scan of the whole table. The first row registered at (sx, sy) wins.
    int rows = MapRowCount();
    for (int i = 0; i < rows; ++i) {
        const MapDef& d = MapTable[i];
        // World and floor rows are skipped, so only the other kinds can be entered from a picture.
        if (d.kind == Field || d.kind == Floor) continue;
        if (d.worldX == 0 && d.worldY == 0) continue;
        if (d.worldX == sx && d.worldY == sy) return i;
    }
    return -1;
}

bool IsPlacePicture(int v) { return (v >= 128 && v <= 133) || (v >= 144 && v <= 148); }

// One layer's value under the hero; true when a transition started.
bool MarkerRule(int v, bool fromOverlay) {
    // The checks run in a fixed order: values 7 and 18, then the place pictures on either layer,
    // then stairs from the overlay only.
    bool world = OnWorldMap();
    if (v == 7 || v == 18) {
        // Falls only to the next table row, and only when FloorLinked allows that pair.
        if (world || !FloorLinked(gs.mapNumber, gs.mapNumber + 1)) return false;
        StartTransition(TransitionStep::MapChange, TransitionKind::FallThrough);
        return true;
    }
    if (IsPlacePicture(v)) {
        // Some pictures are looked up one cell away from the scroll. For example, value 129 at
        // scroll (96, 40) looks up the place registered at (88, 48).
        int sx = gs.scrollX, sy = gs.scrollY;
        switch (v) {
            case 128: case 132: sy += 8; break;
            case 129: sx -= 8; sy += 8; break;
            case 131: case 145: sx -= 8; break;
            default: break;
        }
        bool started = false;
        // Land sets landingLock and the end of a step clears it, so a place under a freshly landed
        // airship is entered only after one step.
        if (gs.landingLock == 0) {
            int row = PlaceAt(sx, sy);
            if (row >= 0) {
                gs.enterTarget = row;
                StartTransition(TransitionStep::MapChange, TransitionKind::EnterPlace);
                started = true;
            }
        }
        // Value 133 sets stairsLock from either layer. Other place pictures clear it only when
        // read from the overlay.
        if (v == 133)
            gs.stairsLock = 1;
        else if (fromOverlay)
            gs.stairsLock = 0;
        return started;
    }
    // The tile layer's check ends here: stairs are read only from the overlay.
    if (!fromOverlay) return false;
    if (v == 150 || v == 166) {
        if (world || gs.stairsLock != 0) return false;
        bool up = v == 150;
        // Going up from a CaveTop row needs no linked floor. Up otherwise means row minus one, and
        // down means row plus one.
        bool leavesCave = up && CurrentMapDef().kind == CaveTop;
        if (!leavesCave && !FloorLinked(gs.mapNumber, gs.mapNumber + (up ? -1 : 1))) return false;
        StartTransition(TransitionStep::MapChange, up ? TransitionKind::StairsUp : TransitionKind::StairsDown);
        return true;
    }
    // Any other overlay value clears stairsLock, so the lock lasts only while the hero stands on a
    // value-133 cell.
    gs.stairsLock = 0;
    return false;
}

void Hurt(CharacterRecord& c, int amount) {
    // HP is clamped at 0, so CheckFieldDeath's tests of hp <= 0 and hp > 0 see a floor of zero.
    c.hp -= amount;
    if (c.hp < 0) c.hp = 0;
}

void BothDown() {
    // Both members get the same picture, 96 plus the companion's facing.
    int picture = 96 + gs.party[gs.companionRow].facing;
    gs.party[0].sprite = picture;
    gs.party[gs.companionRow].sprite = picture;
    gs.loadNoCancel = 1;
    ShowFieldMessage(FieldMessageStep::PartyDown);
}

void FloorDamage(int member, int overlay) {
    // floorDamageDone makes the damage hit once per step per member. FieldStep clears it when a
    // step completes. Overlay 16 costs 2 HP with the poison flash, and 17 costs 15 with the floor
    // flash.
    if (gs.floorDamageDone[member] != 0 || (overlay != 16 && overlay != 17)) return;
    // Member 1 means the row gs.companionRow, not party[1].
    CharacterRecord& c = gs.party[member == 0 ? 0 : gs.companionRow];
    Hurt(c, overlay == 16 ? 2 : 15);
    gs.floorDamageDone[member] = 1;
    CheckFieldDeath(member);
    StartDamageFlash(overlay == 16 ? DamageFlashStep::Poison : DamageFlashStep::Floor);
}

bool KeyPressed() { return ButtonPressed(kDecideButton) || ButtonPressed(kCancelButton); }

}  // namespace

void CheckMapExits() {
    // Runs only between steps and never while aboard the airship.
    if (gs.stepCounter != 0 || gs.airship.onBoard == 1) return;
    if (!OnWorldMap()) {
        // These edges match the limits MoveScroll stops at. For example, a map 30 cells high has
        // its bottom edge at scroll 184, and the top edge is always -64.
        int bottom = gs.map.height * 8 - 56;
        ShrineTunnel(bottom, -64);
        if (gs.scrollX == -88 || gs.scrollX == gs.map.width * 8 - 80 || gs.scrollY == -64 || gs.scrollY == bottom) {
            StartTransition(TransitionStep::MapChange, TransitionKind::ExitToWorld);
            return;
        }
    }
    // The tile layer goes first. If it starts a transition, the overlay is not read on this call.
    if (MarkerRule(CellAt(kLayerTiles, kHeroX, kHeroY), false)) return;
    if (gs.map.layerCount >= 2) MarkerRule(CellAt(kLayerOverlay, kHeroX, kHeroY), true);
}

bool OpenDoor(int x, int y) {
    if (gs.map.layerCount < 2) return false;
    const char* key = nullptr;
    // The overlay value under the position chooses which key is needed. Any other value is not a
    // door.
    switch (CellAt(kLayerOverlay, x, y)) {
        case 13: key = "最後の鍵"; break;
        case 158: key = "盗賊の鍵"; break;
        case 189: key = "魔法の鍵"; break;
        default: return false;
    }
    if (!HasItem(key)) {
        ShowFieldMessage(FieldMessageStep::DoorLocked);
        return false;
    }
    // The cell is computed with the same formula as CellAt, so the cleared cell is the one just
    // tested. Only the loaded copy is changed, and LoadMap reads the overlay from the file again.
    SetOverlayCell(gs.scrollX / 8 + (x + 4) / 8, gs.scrollY / 8 + y / 8, 0);
    PlayEffect(kSoundSuccess);
    return true;
}

bool FindSearchTarget() {
    int table = CurrentMapDef().treasureTable;
    if (table < 0 || table >= kTreasureTableCount) return false;
    // Both positions are absolute units: the scroll plus the hero's screen position and the screen
    // position ahead.
    int hx = gs.scrollX + kHeroX, hy = gs.scrollY + kHeroY;
    int ax = gs.scrollX + AheadX(), ay = gs.scrollY + AheadY();
    for (int i = 0; i < kTreasureSlots; ++i) {
        const TreasureSlot& t = gs.treasureStates[table][i];
        if (t.kind == TreasureEnd) break;
        // Any slot kind matches the cell ahead, but only a hidden slot matches underfoot. The
        // first match in table order wins.
        bool ahead = t.x == ax && t.y == ay;
        bool under = t.kind == TreasureHidden && t.x == hx && t.y == hy;
        if (!ahead && !under) continue;
        gs.foundTreasure = i;
        // foundItem can be negative, and RunSearch then treats a slot without gold as empty.
        gs.foundItem = FindItemByName(t.item);
        return true;
    }
    return false;
}

void StartSearch() {
    if (FindSearchTarget()) {
        const TreasureSlot& t = gs.treasureStates[CurrentMapDef().treasureTable][gs.foundTreasure];
        // A taken hidden spot counts as nothing at all. Other taken slots still report Found, and
        // RunSearch then answers FoundNothing.
        if (!(t.kind == TreasureHidden && t.available == 0)) {
            gs.SearchState = SearchStep::Found;
            return;
        }
    }
    gs.SearchState = SearchStep::NothingAhead;
    // With foundTreasure at -1, RunSearch gets no slot. The path then always runs NothingAhead,
    // SearchFeet, FoundNothing, then Idle.
    gs.foundTreasure = -1;
}

void RunSearch() {
    int table = CurrentMapDef().treasureTable;
    TreasureSlot* slot = nullptr;
    // slot stays null unless both the slot index and the table are in range. Every later step
    // tests for that before using it.
    if (gs.foundTreasure >= 0 && gs.foundTreasure < kTreasureSlots && table >= 0 && table < kTreasureTableCount)
        slot = &gs.treasureStates[table][gs.foundTreasure];
    switch (gs.SearchState) {
        case SearchStep::Found:
            if (!KeyPressed()) break;
            if (!slot || slot->available == 0) {
                gs.SearchState = SearchStep::FoundNothing;
                break;
            }
            switch (slot->kind) {
                case TreasurePot: gs.SearchState = SearchStep::LookInPot; break;
                case TreasureDrawer: gs.SearchState = SearchStep::OpenDrawer; break;
                case TreasureHidden: gs.SearchState = SearchStep::SearchFeet; break;
                // Chests, special chests and any other kind open as a chest.
                default: gs.SearchState = SearchStep::OpenChest; break;
            }
            break;
        case SearchStep::NothingAhead:
            if (KeyPressed()) gs.SearchState = SearchStep::SearchFeet;
            break;
        case SearchStep::OpenChest:
        case SearchStep::LookInPot:
        case SearchStep::OpenDrawer:
        case SearchStep::SearchFeet:
            if (!KeyPressed()) break;
            // A slot holding neither gold nor a known item finds nothing.
            if (!slot || (slot->gold == 0 && gs.foundItem < 0))
                gs.SearchState = SearchStep::FoundNothing;
            else
                gs.SearchState = slot->gold != 0 ? SearchStep::FoundGold : SearchStep::FoundItem;
            break;
        case SearchStep::FoundItem:
            if (!KeyPressed()) break;
            // When AddItem fails, the slot stays available, so the same treasure can be searched
            // again later.
            if (slot && AddItem(gs.foundItem)) {
                slot->available = 0;
                PlayEffect(kSoundSuccess);
                gs.SearchState = SearchStep::Idle;
            } else {
                gs.SearchState = SearchStep::BagFull;
            }
            break;
        case SearchStep::FoundGold:
            if (!KeyPressed()) break;
            // A full purse also leaves the slot untouched, and no gold is added.
            if (!slot || gs.Gold + slot->gold > kGoldLimit) {
                gs.SearchState = SearchStep::PurseFull;
            } else {
                AddGold(slot->gold);
                slot->available = 0;
                PlayEffect(kSoundSuccess);
                gs.SearchState = SearchStep::Idle;
            }
            break;
        // Covers BagFull, PurseFull and FoundNothing: a press returns the search to Idle.
        default:
            if (KeyPressed()) gs.SearchState = SearchStep::Idle;
            break;
    }
}

void ApplyFloorsAndPoison() {
    if (gs.stepCounter != 0) return;
    CharacterRecord& hero = gs.party[0];
    // poisonTickPending is set once per completed step, so poison costs 2 HP per step.
    if (gs.poisonTickPending == 1) {
        if (hero.hp > 0 && hero.poisoned == 1) {
            Hurt(hero, 2);
            CheckFieldDeath(0);
            StartDamageFlash(DamageFlashStep::Poison);
        }
        // The companion takes poison damage only when partyMode is 2.
        if (gs.partyMode == 2 && HasCompanion()) {
            CharacterRecord& c = gs.party[gs.companionRow];
            if (c.hp > 0 && c.poisoned == 1) {
                Hurt(c, 2);
                CheckFieldDeath(1);
                StartDamageFlash(DamageFlashStep::Poison);
            }
        }
        gs.poisonTickPending = 0;
    }
    // No floor damage is dealt aboard the airship, during floatEffect, or on a map without an
    // overlay.
    if (gs.airship.onBoard == 1 || gs.floatEffect == 1 || gs.map.layerCount < 2) return;
    if (hero.hp > 0) FloorDamage(0, CellAt(kLayerOverlay, kHeroX, kHeroY));
    if (HasCompanion() && gs.party[gs.companionRow].hp > 0) {
        const CharacterRecord& c = gs.party[gs.companionRow];
        // While the hero is down, the companion's floor is read at the hero's position instead of
        // its own.
        int x = hero.hp > 0 ? c.x : hero.x, y = hero.hp > 0 ? c.y : hero.y;
        FloorDamage(1, CellAt(kLayerOverlay, x, y));
    }
}

void CheckFieldDeath(int member) {
    CharacterRecord& hero = gs.party[0];
    bool two = HasCompanion();
    if (member == 0) {
        if (hero.hp > 0) return;
        // A member who goes down also loses poison. If the other member is already down, both get
        // BothDown's picture.
        hero.poisoned = 0;
        if (two && gs.party[gs.companionRow].hp <= 0)
            BothDown();
        else
            ShowFieldMessage(FieldMessageStep::HeroDown);
        return;
    }
    if (!two) return;
    CharacterRecord& c = gs.party[gs.companionRow];
    if (c.hp > 0) return;
    c.poisoned = 0;
    if (hero.hp <= 0)
        BothDown();
    else
        ShowFieldMessage(FieldMessageStep::CompanionDown);
}

void RecordWarpTown() {
    static constexpr PlaceName kTowns[] = {"オルドの街", "ハラハラの街", "サビ村",   "ルドマン城",    "トミナの街",
                                           "サハラの街", "オアシスの村", "アペの村", "サントハイム城"};
    bool town = false;
    // Only the listed towns are recorded.
    for (PlaceName place : kTowns) town = town || OnMap(place);
    if (!town) return;
    for (int w : gs.warpMaps)
        if (w == gs.mapNumber) return;
    // The map takes the first free slot (-1). When no slot is free, nothing is added, but the list
    // is still sorted.
    for (int& w : gs.warpMaps) {
        if (w == -1) {
            w = gs.mapNumber;
            break;
        }
    }
    int sorted[kWarpSlots];
    int count = 0, previous = -1;
    // Each pass takes the smallest value above the previous one. -1 never qualifies, and equal
    // values collapse. For example, {5, -1, 2} becomes {2, 5, -1} with a count of 2.
    for (;;) {
        int next = -1;
        for (int w : gs.warpMaps)
            if (w > previous && (next == -1 || w < next)) next = w;
        if (next == -1) break;
        sorted[count++] = next;
        previous = next;
    }
    for (int i = 0; i < kWarpSlots; ++i) gs.warpMaps[i] = i < count ? sorted[i] : -1;
    gs.warpCount = count;
}
