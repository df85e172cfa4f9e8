// The field view: the map around the hero, its outside, treasure, vehicles,
// the party and the people, and the shared walking animation.
#include <cstring>

#include "core/game_state.h"
#include "core/party.h"
#include "world/field_draw.h"
#include "platform/platform.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "world/transition.h"

namespace {

// Indices into tileSheet200: the downed pictures start at 96, one per facing, and 102 is the
// shadow.
constexpr int kDownedPicture = 96;
constexpr int kShadowPicture = 102;

// Indices outside 0 to 255 draw nothing, so -1 can mean "no picture"; character pictures are drawn
// with transparency.
void DrawCharacterPicture(int x, int y, int picture) {
    if (picture < 0 || picture > 255) return;
    DrawGraph(x, y, gs.tileSheet200[picture], 1);
}

// trans is passed through: 0 draws the tile opaque, and 1 keeps the tile's transparent pixels.
void DrawTile(int x, int y, int tile, int trans) {
    if (tile < 0 || tile > 255) return;
    DrawGraph(x, y, gs.tileSheet201[tile], trans);
}

// A ground tile with an overlay tile over it (drawn as one copy when the
// pair was made ready at the map's load).
void DrawTilePair(int x, int y, int tile, int overlay) {
    // When the ground tile is out of range, only the overlay is drawn, with transparency.
    if (tile < 0 || tile > 255)
        DrawTile(x, y, overlay, 1);
    else
        DrawGraphPair(x, y, gs.tileSheet201[tile], gs.tileSheet201[overlay]);
}

// A ground tile is not drawn where an overlay tile without transparent
// pixels covers it whole.
bool HiddenByOverlay(int overlay) {
    // Overlay 0 means no overlay and never hides the ground.
    return overlay > 0 && overlay <= 255 && GetGraphCoverage(gs.tileSheet201[overlay]) == GRAPH_OPAQUE;
}

// The list ends at a null entry.
bool NameIn(const char* name, const char* const* list) {
    for (; *list; ++list)
        if (std::strcmp(name, *list) == 0) return true;
    return false;
}

// The tile shown beyond the map's edges, by place.
int OutsideTile(const char* name) {
    static const char* const kGrass[] = {"クエール村", "オルドの街", "ハラハラの街", "サビ村", "ルドマンの街", "ルドマン城",
                                         "オマン湖の祠", "アペの村", "教会", "賢者の塔", "サントハイムの街",
                                         "サントハイム城", "シド兄弟の家", "魔法の鍵の塔", nullptr};
    static const char* const kSand[] = {"カンダタの塔", "サハラの街", "オアシスの村", nullptr};
    static const char* const kSky[] = {"カンダタの塔２Ｆ", "カンダタの塔３Ｆ", "魔法の鍵の塔２Ｆ", "魔法の鍵の塔３Ｆ",
                                       "魔法の鍵の塔４Ｆ", "魔法の鍵の塔５Ｆ", "賢者の塔２Ｆ", "賢者の塔３Ｆ",
                                       "賢者の塔４Ｆ", "賢者の塔５Ｆ", nullptr};
    static const char* const kRock[] = {"最後の鍵の洞窟", "最後の鍵の洞窟Ｂ２Ｆ", "最後の鍵の洞窟Ｂ３Ｆ",
                                        "最後の鍵の洞窟Ｂ４Ｆ", "最後の鍵の洞窟Ｂ５Ｆ", nullptr};
    // Each name list maps to one tile: 1, 2, 18 or 11. One floor uses 8, and every place not
    // listed uses 7.
    if (NameIn(name, kGrass)) return 1;
    if (NameIn(name, kSand)) return 2;
    if (NameIn(name, kSky)) return 18;
    if (NameIn(name, kRock)) return 11;
    if (std::strcmp(name, "オマン湖の洞窟Ｂ７Ｆ") == 0) return 8;
    return 7;
}

bool InsideMap(int column, int row) {
    // A column and row are inside only when both are non-negative and below the map's width and
    // height.
    return column >= 0 && row >= 0 && column < gs.map.width && row < gs.map.height;
}

void DrawTreasure() {
    int table = CurrentMapDef().treasureTable;
    // A map with no valid treasure table draws no treasure.
    if (table < 0 || table >= kTreasureTableCount) return;
    for (const TreasureSlot& t : gs.treasureStates[table]) {
        if (t.kind == TreasureEnd) break;
        // Map units become screen pixels at 4 px each, 16 px to the left; anything more than 32 px
        // off screen is skipped.
        int px = (t.x - gs.scrollX) * 4 - 16, py = (t.y - gs.scrollY) * 4;
        if (px < -32 || px > 640 || py < -32 || py > 480) continue;
        int picture = -1;
        switch (t.kind) {
            // Chests show one picture while available and another once taken; other kinds keep -1
            // and are not drawn.
            case TreasureChest: picture = t.available ? 240 : 241; break;
            case TreasurePot: picture = 242; break;
            case TreasureDrawer: picture = 243; break;
            case TreasureSpecialChest: picture = t.available ? 245 : 246; break;
            default: break;  // hidden spots stay hidden
        }
        DrawCharacterPicture(px, py, picture);
    }
}

void ChoosePartyPictures() {
    CharacterRecord& hero = gs.party[0];
    int frame = gs.walkFrame;
    CharacterRecord* comp = HasCompanion() ? &gs.party[gs.companionRow] : nullptr;
    if (hero.hp > 0) {
        // The walking picture is spriteBase + facing * 2 + frame; base 10, facing 2 and frame 1
        // give 15. A downed member shows 96 + facing.
        hero.sprite = hero.spriteBase + hero.facing * 2 + frame;
        if (comp)
            comp->sprite = comp->hp <= 0 ? kDownedPicture + comp->facing : comp->spriteBase + comp->facing * 2 + frame;
    } else if (!comp) {
        hero.sprite = kDownedPicture + hero.facing;
    } else {
        // The companion leads, the fallen hero follows.
        hero.sprite = comp->hp > 0 ? comp->spriteBase + hero.facing * 2 + frame : kDownedPicture + comp->facing;
        comp->sprite = kDownedPicture + comp->facing;
    }
    // Aboard a vehicle, its picture replaces the hero's; the airship is checked last, so it wins
    // over the ship.
    if (gs.ship.onBoard == 1) hero.sprite = gs.ship.spriteBase + hero.facing * 2 + frame;
    if (gs.airship.onBoard == 1) hero.sprite = gs.airship.spriteBase + hero.facing * 2 + frame;
}

void DrawVehicleAt(int x, int y, int picture, bool shadow) {
    int px = (x - gs.scrollX) * 4 - 16, py = (y - gs.scrollY) * 4;
    if (shadow) DrawCharacterPicture(px, py + 8, kShadowPicture);
    DrawCharacterPicture(px, py, picture);
}

// A parked vehicle and its copies in the world map's margins.
void DrawParkedVehicle(const VehicleRecord& v, bool shadow) {
    // The world map's width beyond one screen; for example, width 100 gives 800 - 320 = 480.
    int spanX = gs.map.width * 8 - 320, spanY = gs.map.height * 8 - 240;
    DrawVehicleAt(v.x, v.y, v.sprite, shadow);
    // A vehicle within 160 of the left edge is drawn again one span to the right, and one past the
    // span is drawn one span to the left; rows work the same way with 120.
    int dx = v.x <= 160 ? spanX : v.x >= spanX ? -spanX : 0;
    int dy = v.y <= 120 ? spanY : v.y >= spanY ? -spanY : 0;
    if (dx) DrawVehicleAt(v.x + dx, v.y, v.sprite, shadow);
    if (dy) DrawVehicleAt(v.x, v.y + dy, v.sprite, shadow);
    int diagonal = v.y < 120 ? spanY : v.y > spanY ? -spanY : 0;
    if (dx && diagonal) DrawVehicleAt(v.x + dx, v.y + diagonal, v.sprite, shadow);
}

bool Landing() {
    return gs.transitionState == TransitionStep::Landing || gs.transitionState == TransitionStep::Sinking;
}
bool TakingOff() {
    return gs.transitionState == TransitionStep::TakeOff || gs.transitionState == TransitionStep::Rising;
}

void DrawPeople() {
    if (CurrentMapDef().peopleSet == -1) return;
    for (const PersonSlot& p : gs.people) {
        // A visible value of 255 ends the list, and only people with visible value 1 are drawn.
        if (p.visible == 255) break;
        if (p.visible != 1) continue;
        int sx = (p.x - gs.scrollX) * 4, sy = (p.y - gs.scrollY) * 4;
        if (sx < -32 || sx > 640 || sy < -32 || sy > 480) continue;
        // spriteBase 96 shows the downed picture for the facing, 244 is a single fixed picture,
        // and any other base walks.
        int picture = p.spriteBase == 96 ? 96 + p.facing : p.spriteBase == 244 ? 244 : p.spriteBase + p.facing * 2 + gs.walkFrame;
        DrawCharacterPicture(sx - 16, sy, picture);
    }
}

}  // namespace

void DrawFieldMap() {
    // Drawing starts one cell before the scroll position; scrollX 100 gives column 11. Cells are 8
    // map units, 32 px on screen, in a grid of 23 by 17 cells.
    int firstColumn = gs.scrollX / 8 - 1, firstRow = gs.scrollY / 8 - 1;
    const char* name = CurrentMapDef().name;
    bool tomina = std::strcmp(name, "トミナの街") == 0;
    int outside = OutsideTile(name);
    // Cell by cell, ground then overlay: the cells do not overlap, so this
    // draws what a whole ground layer and then a whole overlay layer would,
    // while the cell's pixels are still in the cache.
    for (int row = firstRow; row < firstRow + 17; ++row) {
        for (int column = firstColumn; column < firstColumn + 23; ++column) {
            int px = (column * 8 - gs.scrollX) * 4 - 16, py = (row * 8 - gs.scrollY) * 4;
            if (InsideMap(column, row)) {
                int cell = row * gs.map.width + column;
                int o = gs.map.overlay[cell];
                // An opaque overlay is drawn alone, an overlay from 1 to 255 is drawn over its
                // ground as a pair, and otherwise the ground is drawn alone and opaque.
                if (HiddenByOverlay(o))
                    DrawTile(px, py, o, 1);
                else if (o != 0 && o <= 255)
                    DrawTilePair(px, py, gs.map.tiles[cell], o);
                else
                    DrawTile(px, py, gs.map.tiles[cell], 0);
            } else if (tomina) {
                // Outside トミナの街's map, row 7 draws tile 8 under 153, rows above it draw 8, and
                // rows below draw 1.
                if (row == 7)
                    DrawTilePair(px, py, 8, 153);
                else
                    DrawTile(px, py, row < 8 ? 8 : 1, 0);
            } else {
                DrawTile(px, py, outside, 0);
            }
        }
    }
    DrawTreasure();
}

void PrepareFieldTiles() {
    // Pairs from the previous map are dropped first; a map with fewer than 2 layers or no cells
    // prepares none.
    ClearGraphPairs();
    const int cells = gs.map.width * gs.map.height;
    if (gs.map.layerCount < 2 || cells <= 0) return;
    for (int cell = 0; cell < cells; ++cell) {
        int tile = gs.map.tiles[cell], o = gs.map.overlay[cell];
        // The same test DrawFieldMap uses to draw a pair, so each pair drawn for this map is
        // prepared here, including トミナの街's 8/153 edge pair.
        if (o != 0 && tile >= 0 && tile <= 255 && !HiddenByOverlay(o))
            PrepareGraphPair(gs.tileSheet201[tile], gs.tileSheet201[o]);
    }
    if (std::strcmp(CurrentMapDef().name, "トミナの街") == 0) PrepareGraphPair(gs.tileSheet201[8], gs.tileSheet201[153]);
}

void DrawFieldSprites() {
    ChoosePartyPictures();
    const CharacterRecord& hero = gs.party[0];
    if (OnWorldMap()) {
        // Parked vehicles appear only on the world map; the airship gets a shadow and is hidden
        // while landing.
        if (gs.ship.available == 1 && gs.ship.onBoard != 1) DrawParkedVehicle(gs.ship, false);
        if (gs.airship.available == 1 && gs.airship.onBoard != 1 && !Landing()) DrawParkedVehicle(gs.airship, true);
    }
    // The companion is hidden aboard either vehicle and while landing.
    if (gs.ship.onBoard != 1 && gs.airship.onBoard != 1 && HasCompanion() && !Landing()) {
        const CharacterRecord& c = gs.party[gs.companionRow];
        DrawCharacterPicture(c.x * 4 - 16, c.y * 4, c.sprite);
    }
    bool flying = OnWorldMap() && gs.airship.onBoard == 1 && gs.airship.available == 1;
    if (flying && !TakingOff()) {
        // In flight, the shadow stays on the ground and the airship is drawn 64 px above it. The
        // hero is hidden while landing, and while taking off in the air.
        DrawCharacterPicture(hero.x * 4 - 16, hero.y * 4, kShadowPicture);
        DrawCharacterPicture(hero.x * 4 - 16, hero.y * 4 - 64, hero.sprite);
    } else if (!Landing() && !(flying && TakingOff())) {
        DrawCharacterPicture(hero.x * 4 - 16, hero.y * 4, hero.sprite);
    }
    DrawPeople();
    // Adds FrameWait / 16 each call and flips walkFrame between 0 and 1 once the timer passes
    // walkThreshold; with FrameWait 16 and a threshold of 20, it flips every 21 calls.
    gs.walkTimer += gs.FrameWait / 16;
    if (gs.walkTimer > gs.walkThreshold) {
        gs.walkTimer = 0;
        gs.walkFrame ^= 1;
    }
}
