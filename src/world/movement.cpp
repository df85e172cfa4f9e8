/*
 * Moves the party one cell per step by scrolling the map under a fixed hero position. Between
 * steps, FieldStep reads the buttons and directions. TryStep asks CanEnter and starts a step. Each
 * following frame records the trail, scrolls by moveSpeed, and places the companion from the trail
 * until eight units have passed. On the world map, scrolling past an end jumps to the other end
 * across the padded margins. The jump also shifts the trail and records wrapDirection for
 * VehicleAt. The same state also covers boarding and leaving the ship and airship, and finding
 * someone to talk to.
 */
#include "world/movement.h"

#include <initializer_list>

#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/party.h"
#include "core/starts.h"
#include "world/field_events.h"
#include "world/map_loader.h"
#include "world/transition.h"

namespace {

// Facing indexes these tables: 0 left, 1 right, 2 up, 3 down, each a step of 8 units.
constexpr int kDx[4] = {-8, 8, 0, 0};
constexpr int kDy[4] = {0, 0, -8, 8};

CharacterRecord& Hero() { return gs.party[0]; }

// Used when leaving a vehicle, so the companion stands on the hero's spot and faces the same way.
void CompanionTakesHeroPlace() {
    if (!HasCompanion()) return;
    CharacterRecord& c = gs.party[gs.companionRow];
    c.facing = Hero().facing;
    c.x = Hero().x;
    c.y = Hero().y;
}

bool IsBridge(int overlay) { return overlay == 160 || overlay == 161; }

void GetOffShip() {
    // The ship is left at the hero's absolute position, with its picture chosen by facing (two
    // pictures per direction).
    gs.ship.sprite = gs.ship.spriteBase + Hero().facing * 2;
    gs.ship.x = gs.scrollX + kHeroX;
    gs.ship.y = gs.scrollY + kHeroY;
    CompanionTakesHeroPlace();
    gs.ship.onBoard = 0;
    gs.moveSpeed = 1;
    gs.trailCount = 0;
    PlayMusic(kMusicWorld);
}

bool ShipRule(int x, int y) {
    int g = CellAt(kLayerTiles, x, y);
    int o = CellAt(kLayerOverlay, x, y);
    // Overlay 31 always stops the ship.
    if (o == 31) return false;
    // Ground 8 keeps the ship sailing, but a bridge overlay on it ends the voyage there.
    if (g == 8) {
        if (IsBridge(o)) GetOffShip();
        return true;
    }
    // The blocking rule is the same as CanEnter's: a value whose remainder mod 16 is 8 to 15
    // blocks. For example, 9 and 24 block, while 17 does not. Any other cell is land, and the hero
    // steps off the ship onto it.
    if (g % 16 >= 8 || o % 16 >= 8) return false;
    GetOffShip();
    return true;
}

bool PersonOn(int ax, int ay) {
    // A row whose people set is -1 has no people to bump into.
    if (CurrentMapDef().peopleSet == -1) return false;
    for (const PersonSlot& p : gs.people) {
        if (p.visible == 255) break;
        if (p.visible == 1 && p.x == ax && p.y == ay) return true;
    }
    return false;
}

bool TreasureBlocks(int ax, int ay) {
    int table = CurrentMapDef().treasureTable;
    if (table < 0 || table >= kTreasureTableCount) return false;
    for (const TreasureSlot& t : gs.treasureStates[table]) {
        if (t.kind == TreasureEnd) break;
        // Hidden treasure does not block, but every other kind blocks its cell.
        if (t.kind != TreasureHidden && t.x == ax && t.y == ay) return true;
    }
    return false;
}

void Land() {
    gs.airship.x = gs.scrollX + kHeroX;
    gs.airship.y = gs.scrollY + kHeroY;
    gs.airship.sprite = gs.airship.spriteBase + Hero().facing * 2;
    CompanionTakesHeroPlace();
    gs.moveSpeed = 1;
    // landingLock keeps BoardVehicles from boarding again and MarkerRule from entering a place
    // until a step ends.
    gs.landingLock = 1;
    gs.trailCount = 0;
    gs.airship.onBoard = 0;
    StartTransition(TransitionStep::Landing);
}

void TryStep(int facing) {
    // Facing changes even when the step is refused, so a press turns the hero in place.
    Hero().facing = static_cast<uint8_t>(facing);
    if (CanEnter(AheadX(), AheadY())) {
        for (int* steps : {&gs.repelSteps, &gs.floatSteps, &gs.encounterSteps})
            if (*steps < kStepCountLimit) ++*steps;
        gs.stepCounter = 1;
        gs.encounterChecked = 0;
        gs.bumpCounter = 0;
        return;
    }
    // The bump sound plays once per 30 refused frames, not on every frame of holding against a
    // wall.
    if (++gs.bumpCounter >= 30) {
        PlayEffectIfIdle(kSoundBump);
        gs.bumpCounter = 0;
    }
}

void RecordTrail() {
    TrailSlot now{Hero().x, Hero().y, gs.scrollX, gs.scrollY, Hero().facing};
    // The trail fills up to kTrailSlots, then drops its oldest entry to take the newest, so
    // Trail[0] is always the oldest kept.
    if (gs.trailCount < kTrailSlots) {
        gs.Trail[gs.trailCount] = now;
    } else {
        for (int i = 0; i < kTrailSlots - 1; ++i) gs.Trail[i] = gs.Trail[i + 1];
        gs.Trail[kTrailSlots - 1] = now;
    }
    if (gs.trailCount < kTrailSlots + 1) ++gs.trailCount;
}

void ShiftTrail(int dx, int dy, int direction) {
    // The recorded scrolls are moved by the same jump as the view, so positions computed from the
    // trail stay continuous across a wrap.
    for (TrailSlot& t : gs.Trail) {
        t.scrollX += dx;
        t.scrollY += dy;
    }
    gs.wrapDirection = direction;
}

void MoveScroll() {
    int speed = gs.moveSpeed;
    bool world = OnWorldMap();
    // Once padded, spanX equals the unpadded width times 8. Scroll 0 and spanX then show the same
    // cells, so the jump is invisible. For example, with an unpadded width of 100 and speed 1,
    // moving left from 0 lands on 799.
    int spanX = gs.map.width * 8 - 320, spanY = gs.map.height * 8 - 240;
    switch (Hero().facing) {
        case 0:
            // The limits off the world map match CheckMapExits' edges, so the scroll stops exactly
            // where an exit starts.
            if (gs.scrollX <= -88) break;
            if (world && gs.scrollX <= 0) {
                gs.scrollX = spanX - speed;
                ShiftTrail(spanX, 0, 1);
            } else {
                gs.scrollX -= speed;
            }
            break;
        case 1:
            if (gs.scrollX >= gs.map.width * 8 - 80) break;
            if (world && gs.scrollX >= spanX) {
                gs.scrollX = speed;
                ShiftTrail(-spanX, 0, 2);
            } else {
                gs.scrollX += speed;
            }
            break;
        case 2:
            if (gs.scrollY <= -64) break;
            if (world && gs.scrollY <= 0) {
                gs.scrollY = spanY - speed;
                ShiftTrail(0, spanY, 3);
            } else {
                gs.scrollY -= speed;
            }
            break;
        default:
            if (gs.scrollY >= gs.map.height * 8 - 56) break;
            if (world && gs.scrollY >= spanY) {
                gs.scrollY = speed;
                ShiftTrail(0, -spanY, 4);
            } else {
                gs.scrollY += speed;
            }
            break;
    }
}

void FollowTrail() {
    if (!HasCompanion()) return;
    CharacterRecord& c = gs.party[gs.companionRow];
    const TrailSlot& first = gs.Trail[0];
    // At speed 1, the companion stands where the hero stood at Trail[0], moved into the current
    // scroll. Faster speeds measure against Trail[2] or Trail[4] instead.
    if (gs.moveSpeed == 1) {
        c.facing = static_cast<uint8_t>(first.facing);
        c.x = first.x + first.scrollX - gs.scrollX;
        c.y = first.y + first.scrollY - gs.scrollY;
        return;
    }
    const TrailSlot& lead = gs.Trail[gs.moveSpeed == 2 ? 2 : 4];
    c.facing = static_cast<uint8_t>(lead.facing);
    c.x = first.x + first.scrollX - lead.scrollX;
    c.y = first.y + first.scrollY - lead.scrollY;
}

}  // namespace

bool OnWorldMap() { return CurrentMapDef().kind == Field; }

bool ScrollInside(bool world, int width, int height, int x, int y) {
    // Only multiples of 8 are valid. The world map allows 0 to the padded span, and other maps
    // allow the edge limits.
    if (x % 8 != 0 || y % 8 != 0) return false;
    if (world) return x >= 0 && x <= width * 8 - 320 && y >= 0 && y <= height * 8 - 240;
    return x >= -88 && x <= width * 8 - 80 && y >= -64 && y <= height * 8 - 56;
}

// & 3 keeps any facing value inside the four-entry tables.
int AheadX() { return kHeroX + kDx[Hero().facing & 3]; }
int AheadY() { return kHeroY + kDy[Hero().facing & 3]; }

bool CanEnter(int x, int y) {
    // The order matters. The ship has its own rule, and the airship goes anywhere. A step onto an
    // edge off the world map is always allowed so the exit can happen. A vehicle's cell is allowed
    // so it can be boarded. Then come the layers, people and treasure.
    if (gs.ship.onBoard == 1) return ShipRule(x, y);
    if (gs.airship.onBoard == 1) return true;
    if (!OnWorldMap()) {
        switch (Hero().facing) {
            case 0: if (gs.scrollX - 8 == -88) return true; break;
            case 1: if (gs.scrollX + 8 == gs.map.width * 8 - 80) return true; break;
            case 2: if (gs.scrollY - 8 == -64) return true; break;
            default: if (gs.scrollY + 8 == gs.map.height * 8 - 56) return true; break;
        }
    }
    if (VehicleAt(x, y, 0)) return true;
    bool hasOverlay = gs.map.layerCount >= 2;
    int t = CellAt(kLayerTiles, x, y);
    int o = CellAt(kLayerOverlay, x, y);
    // A bridge overlay makes blocking ground passable, but the overlay's own value is still tested
    // next.
    if (t % 16 >= 8 && !(hasOverlay && IsBridge(o))) return false;
    if (hasOverlay && o % 16 >= 8) return false;
    int ax = gs.scrollX + x, ay = gs.scrollY + y;
    if (PersonOn(ax, ay)) return false;
    if (TreasureBlocks(ax, ay)) return false;
    return true;
}

bool VehicleAt(int x, int y, int vehicle) {
    const VehicleRecord& v = vehicle == 0 ? gs.ship : gs.airship;
    if (!OnWorldMap() || v.available != 1 || v.onBoard == 1) return false;
    int ax = x + gs.scrollX, ay = y + gs.scrollY;
    // A direct hit, or failing that the one shift given by the last wrap. Only the most recent
    // wrap is allowed for.
    if (ax == v.x && ay == v.y) return true;
    int spanX = gs.map.width * 8 - 320, spanY = gs.map.height * 8 - 240;
    switch (gs.wrapDirection) {
        case 1: return ax == v.x + spanX && ay == v.y;
        case 2: return ax == v.x - spanX && ay == v.y;
        case 3: return ax == v.x && ay == v.y + spanY;
        case 4: return ax == v.x && ay == v.y - spanY;
        default: return false;
    }
}

bool FindTalkPartner() {
    if (gs.stepCounter != 0 || CurrentMapDef().peopleSet == -1) return false;
    int f = Hero().facing & 3;
    int hx = gs.scrollX + kHeroX, hy = gs.scrollY + kHeroY;
    int ax = hx + kDx[f], ay = hy + kDy[f];
    int between = CellAt(kLayerOverlay, AheadX(), AheadY());
    // Overlay 13 or 139 ahead lets the hero speak to someone one cell further on.
    bool counter = between == 13 || between == 139;
    for (int i = 0; i < kPeopleSlots; ++i) {
        PersonSlot& p = gs.people[i];
        if (p.visible == 255) break;
        if (p.visible != 1) continue;
        bool near = p.x == ax && p.y == ay;
        bool across = counter && p.x == ax + kDx[f] && p.y == ay + kDy[f];
        if (!near && !across) continue;
        gs.speakerSlot = i;
        static const uint8_t kTurn[4] = {1, 0, 3, 2};
        // kTurn turns the speaker to face the hero (for example, the hero facing left turns the
        // speaker right). People with spriteBase 96 keep their facing.
        if (p.spriteBase != 96) p.facing = kTurn[f];
        return true;
    }
    return false;
}

void ResetTrail() {
    const CharacterRecord& h = Hero();
    for (int i = 0; i < kTrailSlots; ++i) {
        TrailSlot& t = gs.Trail[i];
        t.x = h.x;
        t.y = h.y;
        t.facing = h.facing;
        t.scrollX = gs.scrollX;
        t.scrollY = gs.scrollY;
        // Slot i is placed 8 - i units behind the hero's direction. For example, facing left, slot
        // 0 has scroll + 8, so FollowTrail at speed 1 puts the companion one cell behind.
        switch (h.facing) {
            case 0: t.scrollX = gs.scrollX + 8 - i; break;
            case 1: t.scrollX = gs.scrollX + i - 8; break;
            case 2: t.scrollY = gs.scrollY + 8 - i; break;
            default: t.scrollY = gs.scrollY + i - 8; break;
        }
    }
}

void PlaceCompanionOnHero() {
    Hero().facing = 3;
    // Facing 3 (down) takes picture base + 6, two pictures per direction.
    Hero().sprite = Hero().spriteBase + 6;
    if (HasCompanion()) {
        CharacterRecord& c = gs.party[gs.companionRow];
        c.facing = 3;
        c.x = Hero().x;
        c.y = Hero().y;
        c.sprite = c.spriteBase + 6;
    }
    gs.trailCount = 0;
}

bool BoardVehicles() {
    // The ship boards at speed 2 without a transition. The function returns true only when the
    // airship is boarded.
    if (gs.ship.onBoard != 1 && gs.airship.onBoard != 1 && VehicleAt(kHeroX, kHeroY, 0)) {
        gs.ship.onBoard = 1;
        gs.moveSpeed = 2;
        PlayMusic(kMusicShip);
    }
    if (gs.airship.onBoard == 0 && VehicleAt(kHeroX, kHeroY, 1) && gs.landingLock == 0) {
        gs.airship.onBoard = 1;
        gs.moveSpeed = 4;
        StartTransition(TransitionStep::TakeOff);
        PlayMusic(kMusicAirship);
        return true;
    }
    return false;
}

void FieldStep() {
    // Any open menu, conversation, message, search, transition or sub-sequence stops all field
    // input and movement.
    if (gs.menuState > 0 || gs.conversationState > 0 || gs.FieldMessageState > 0 || gs.SearchState > 0 ||
        gs.transitionState > 0 || gs.subSequenceState > 0)
        return;
    if (gs.stepCounter == 0) {
        if (ButtonPressed(kCancelButton)) {
            RequestFieldMenu();
            return;
        }
        if (ButtonPressed(kDecideButton)) {
            if (gs.airship.onBoard == 1) {
                // The airship lands only on ground 1 with an empty overlay. Elsewhere, the press
                // does nothing.
                if (CellAt(kLayerTiles, kHeroX, kHeroY) == 1 && CellAt(kLayerOverlay, kHeroX, kHeroY) == 0) {
                    Land();
                    return;
                }
            } else if (FindTalkPartner()) {
                StartConversation(gs.speakerSlot);
            } else {
                if (OpenDoor(AheadX(), AheadY())) ShowFieldMessage(FieldMessageStep::DoorOpened);
                // A door message, whether opened or locked, ends the frame before a search can
                // start.
                if (gs.FieldMessageState == FieldMessageStep::DoorOpened ||
                    gs.FieldMessageState == FieldMessageStep::DoorLocked) {
                    ClearInput();
                    return;
                }
                StartSearch();
                return;
            }
        }
        // Horizontal input goes first, and vertical is tried only if no step began.
        if (gs.dirX != 0) TryStep(gs.dirX == kDirLeft ? FaceLeft : FaceRight);
        if (gs.stepCounter == 0 && gs.dirY != 0) TryStep(gs.dirY == kDirUp ? FaceUp : FaceDown);
    }
    if (gs.stepCounter > 0) {
        RecordTrail();
        MoveScroll();
        FollowTrail();
        // The counter starts at 1 and goes up by the speed each frame, while the scroll moves by
        // the same speed. Speed 1 takes 8 frames of 1, speed 2 takes 4 of 2, and speed 4 takes 2
        // of 4, always 8 units in all.
        gs.stepCounter = static_cast<int8_t>(gs.stepCounter + gs.moveSpeed);
        if (gs.stepCounter > 8) {
            // Step end: per-step locks and floor damage reset, and the end-of-step flags are
            // raised for the checks that run between steps.
            gs.stepCounter = 0;
            gs.landingLock = 0;
            gs.floorDamageDone[0] = 0;
            gs.floorDamageDone[1] = 0;
            gs.stepEnded = 1;
            gs.poisonTickPending = 1;
        }
    }
}
