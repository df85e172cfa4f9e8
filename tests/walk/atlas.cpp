/*
 * Loads every map listed in the map table from its file, then plans the hero's route across all
 * maps with a shortest-path search. Tile, Overlay and Region answer from the live store for the
 * current map and from the loaded copies otherwise; the world map (map 0) wraps at its edges.
 * PlanFrom packs every (map, cell, mode) into one node number and runs Dijkstra over the edges
 * Neighbours builds. Neighbours covers walking, doors, boarding and leaving vehicles, flying,
 * landing and map changes found by Trigger and ExitArrival. The search arrays live on in the Atlas
 * between plans, and only the entries a search touched are reset. TalkSpots lists the cells from
 * which the hero can face a given person.
 */
#include "walk/atlas.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <queue>

#include "core/game_state.h"
#include "data/items.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "world/story_flags.h"
#include "world/transition.h"

namespace walk {

namespace {

// The live world map is padded by 20 columns and 15 rows on each side, and the hero is drawn at
// screen cell (10, 7). So a scroll position divided by 8, plus the hero cell, minus the margin,
// gives an unpadded world cell.
constexpr int kMarginCols = 20;  // the world map's padding in the store
constexpr int kMarginRows = 15;
constexpr int kHeroCol = 10;     // the hero's cell on the screen
constexpr int kHeroRow = 7;

// Frames a move costs, roughly (the wild also costs its battles).
constexpr int kTownStep = 8;
constexpr int kWildStep = 12;
constexpr int kShipStep = 5;
constexpr int kAirStep = 2;
// One map change costs as much as 10 wild steps (120 / 12), so a route through another map must
// save at least that much walking to win.
constexpr int kMapChange = 120;
constexpr int kTakeOff = 80;   // short ways are walked
constexpr int kLanding = 14;
constexpr int kDoor = 10;
// Each cell has kModes nodes, one per Mode value, so every Mode used as a node offset must be
// below 4.
constexpr int kModes = 4;

// Gives a non-negative remainder even for negative a: Mod(-1, 128) is 127. n must not be 0.
int Mod(int a, int n) { return ((a % n) + n) % n; }

bool IsPlacePicture(int v) { return (v >= 128 && v <= 133) || (v >= 144 && v <= 148); }
bool IsStairs(int v) { return v == 150 || v == 166; }
bool IsDoor(int v) { return v == 13 || v == 158 || v == 189; }

// From a place picture cell to the cell the place is registered at.
void RegisterOffset(int v, int* dc, int* dr) {
    *dc = 0;
    *dr = 0;
    switch (v) {
        case 128: case 132: *dr = 1; break;
        case 129: *dc = -1; *dr = 1; break;
        case 131: case 145: *dc = -1; break;
        default: break;
    }
}

// Keeps only the part after the last separator of either kind, so "a/b\\c.map" gives "c.map". The
// table's paths are then looked up inside dataDir.
std::string FileName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* back = std::strrchr(path, '\\');
    if (back && (!slash || back > slash)) slash = back;
    return slash ? slash + 1 : path;
}

int32_t Le32(const unsigned char* b) {
    // Reads a little-endian 32-bit value. b[3] is widened to uint32_t before the shift by 24, so
    // the top bit never shifts into the sign of an int.
    return static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
}

bool IsWorld(int map) { return map == 0; }

const MapDef& Def(int map) { return MapTable[map]; }

// Unpadded world cell of a scroll position of the world map.
void WorldCellOfScroll(int sx, int sy, int* col, int* row, int w, int h) {
    *col = Mod(sx / 8 + kHeroCol - kMarginCols, w);
    *row = Mod(sy / 8 + kHeroRow - kMarginRows, h);
}

// Each of the three door overlays needs its own key; any other value never opens.
bool KeyFor(int door, const Travel& t) {
    switch (door) {
        case 13: return t.lastKey;
        case 158: return t.thiefKey;
        case 189: return t.magicKey;
        default: return false;
    }
}

}  // namespace

const char* DirName(int dir) {
    static const char* const kNames[] = {"left", "right", "up", "down"};
    return dir >= 0 && dir < 4 ? kNames[dir] : "?";
}
int DirDx(int dir) { return dir == 0 ? -1 : dir == 1 ? 1 : 0; }
int DirDy(int dir) { return dir == 2 ? -1 : dir == 3 ? 1 : 0; }
// The directions come in pairs (left 0 / right 1, up 2 / down 3), so flipping the low bit turns
// one into its opposite.
int OppositeDir(int dir) { return dir ^ 1; }

// The header holds the width at bytes 8..11, the height at 12..15 and the layer count at byte 18,
// and cells start at byte 20. With three layers the region layer comes first, then the tiles, then
// the overlay. Any short or unreadable file stops the load with *error set, leaving maps_ partly
// filled.
bool Atlas::Load(const std::string& dataDir, std::string* error) {
    maps_.clear();
    int rows = MapRowCount();
    maps_.resize(rows);
    for (int m = 0; m < rows; ++m) {
        std::string path = dataDir + "/" + FileName(Def(m).file);
        std::ifstream f(path, std::ios::binary);
        // A missing file gives an empty buffer, which the size check below rejects.
        std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (b.size() < 20) {
            *error = "cannot read " + path;
            return false;
        }
        MapData& d = maps_[m];
        d.width = Le32(&b[8]);
        d.height = Le32(&b[12]);
        d.layers = b[18];
        // The cell count is computed in size_t, so the size check cannot overflow int.
        size_t cells = static_cast<size_t>(d.width) * d.height;
        if (b.size() < 20 + cells * d.layers) {
            *error = "short map file " + path;
            return false;
        }
        const unsigned char* p = &b[20];
        if (d.layers == 3) {
            d.regions.assign(p, p + cells);
            p += cells;
        }
        d.tiles.assign(p, p + cells);
        d.overlay.assign(p + cells, p + 2 * cells);
    }
    return true;
}

int Atlas::Width(int map) const {
    // The current map is answered from gs.map, the same store the live layers read. The world map
    // always uses the file size, because its live store is padded.
    if (map == gs.mapNumber && !IsWorld(map)) return gs.map.width;
    return map >= 0 && map < static_cast<int>(maps_.size()) ? maps_[map].width : 0;
}

int Atlas::Height(int map) const {
    if (map == gs.mapNumber && !IsWorld(map)) return gs.map.height;
    return map >= 0 && map < static_cast<int>(maps_.size()) ? maps_[map].height : 0;
}

namespace {

// The live world store is padded, so unpadded coordinates wrap over the inner size and then shift
// by the margins. With w = 128, col -1 reads store column 127 + 20 = 147. If the store is no
// larger than its margins, -1 is returned.
int LiveLayer(int layer, int map, int col, int row) {
    if (IsWorld(map)) {
        int w = gs.map.width - 2 * kMarginCols, h = gs.map.height - 2 * kMarginRows;
        if (w <= 0 || h <= 0) return -1;
        return CellAtCell(layer, Mod(col, w) + kMarginCols, Mod(row, h) + kMarginRows);
    }
    return CellAtCell(layer, col, row);
}

}  // namespace

int Atlas::Tile(int map, int col, int row) const {
    // The current map reads the live layer; other maps read the loaded copy. Only the world wraps,
    // and other maps give -1 outside their bounds.
    if (map == gs.mapNumber) return LiveLayer(kLayerTiles, map, col, row);
    const MapData& d = maps_[map];
    if (IsWorld(map)) {
        col = Mod(col, d.width);
        row = Mod(row, d.height);
    }
    if (col < 0 || row < 0 || col >= d.width || row >= d.height) return -1;
    return d.tiles[row * d.width + col];
}

int Atlas::Overlay(int map, int col, int row) const {
    if (map == gs.mapNumber) return LiveLayer(kLayerOverlay, map, col, row);
    const MapData& d = maps_[map];
    if (IsWorld(map)) {
        col = Mod(col, d.width);
        row = Mod(row, d.height);
        // The caves the story opens (as the people rules do when the map loads).
        if (col == 110 && ((row == 20 && gs.eventFlags[kFlagFalseKingFell] == 1) ||
                            (row == 28 && gs.eventFlags[kFlagPisakoJoined] == 1))) return 133;
    }
    if (col < 0 || row < 0 || col >= d.width || row >= d.height) return -1;
    return d.overlay[row * d.width + col];
}

int Atlas::Region(int map, int col, int row) const {
    if (map == gs.mapNumber) return LiveLayer(kLayerRegions, map, col, row);
    const MapData& d = maps_[map];
    // Maps loaded without a region layer answer -1. Unlike Tile, coordinates wrap on every map
    // here, so out-of-range cells are never reported.
    if (d.regions.empty()) return -1;
    col = Mod(col, d.width);
    row = Mod(row, d.height);
    return d.regions[row * d.width + col];
}

Cell Atlas::HeroCell() {
    Cell c;
    c.map = gs.mapNumber;
    if (IsWorld(gs.mapNumber)) {
        int w = gs.map.width - 2 * kMarginCols, h = gs.map.height - 2 * kMarginRows;
        WorldCellOfScroll(gs.scrollX, gs.scrollY, &c.col, &c.row, w, h);
    } else {
        // Outside the world there is no padding: scrollX 80 gives column 80 / 8 + 10 = 20.
        c.col = gs.scrollX / 8 + kHeroCol;
        c.row = gs.scrollY / 8 + kHeroRow;
    }
    return c;
}

Mode Atlas::HeroMode() {
    // Being on the airship takes precedence over the ship.
    if (gs.airship.onBoard) return kAir;
    if (gs.ship.onBoard) return kShip;
    return kFoot;
}

Travel Atlas::TravelNow() {
    Travel t;
    t.thiefKey = HasItem("盗賊の鍵");
    t.magicKey = HasItem("魔法の鍵");
    t.lastKey = HasItem("最後の鍵");
    t.ship = gs.ship.available == 1;
    t.airship = gs.airship.available == 1;
    t.onShip = gs.ship.onBoard == 1;
    t.onAirship = gs.airship.onBoard == 1;
    // Vehicles stand at absolute units of the padded world map.
    t.shipCol = Mod(gs.ship.x / 8 - kMarginCols, 128);
    t.shipRow = Mod(gs.ship.y / 8 - kMarginRows, 128);
    t.airshipCol = Mod(gs.airship.x / 8 - kMarginCols, 128);
    t.airshipRow = Mod(gs.airship.y / 8 - kMarginRows, 128);
    return t;
}

// ---- the planner ----------------------------------------------------------

namespace {

// Node numbers are offset[m] + (row * W + col) * kModes + mode. offset holds one entry per map
// plus a final entry equal to total.
struct Graph {
    const Atlas* atlas;
    Travel travel;
    std::vector<int> offset;  // first node of each map
    int total = 0;
    int worldW = 128, worldH = 128;

    int W(int m) const { return atlas->Width(m); }
    int H(int m) const { return atlas->Height(m); }

    int Node(int m, int c, int r, int mode) const { return offset[m] + (r * W(m) + c) * kModes + mode; }
    // Finds the last map whose offset is at most node, leaving out the final entry. Rounding mid
    // up keeps the loop from stalling when lo + 1 == hi. A map with no cells shares its offset
    // with the next map, so the larger index is picked, which is the right one.
    void Decode(int node, int* m, int* c, int* r, int* mode) const {
        int lo = 0, hi = static_cast<int>(offset.size()) - 2;
        while (lo < hi) {
            int mid = (lo + hi + 1) / 2;
            if (offset[mid] <= node) lo = mid; else hi = mid - 1;
        }
        *m = lo;
        int local = node - offset[lo];
        *mode = local % kModes;
        local /= kModes;
        *c = local % W(lo);
        *r = local / W(lo);
    }

    bool Person(int m, int c, int r) const {
        // Only the current map's live people block, and only on maps whose table row has a people
        // set. The list ends at the first slot whose visible is 255, and positions are in pixels,
        // hence the / 8.
        if (m != gs.mapNumber || Def(m).peopleSet < 0) return false;
        for (int i = 0; i < kPeopleSlots; ++i) {
            const PersonSlot& p = gs.people[i];
            if (p.visible == 255) break;
            if (p.visible == 1 && p.x / 8 == c && p.y / 8 == r) return true;
        }
        return false;
    }

    bool Chest(int m, int c, int r) const {
        if (m != gs.mapNumber) return false;
        int table = Def(m).treasureTable;
        // Only the current map's treasure table is consulted; a table number outside
        // 1..kTreasureTableCount-1 means no chests. The slot list ends at TreasureEnd, and every
        // chest except a hidden one blocks.
        if (table < 1 || table >= kTreasureTableCount) return false;
        for (int i = 0; i < kTreasureSlots; ++i) {
            const TreasureSlot& t = gs.treasureStates[table][i];
            if (t.kind == TreasureEnd) break;
            if (t.kind != TreasureHidden && t.x / 8 == c && t.y / 8 == r) return true;
        }
        return false;
    }

    // On foot: 0 blocked, 1 walkable, 2 a door the party can open.
    int FootCell(int m, int c, int r) const {
        int t = atlas->Tile(m, c, r);
        if (t < 0) return 0;
        int o = atlas->Overlay(m, c, r);
        bool bridge = o == 160 || o == 161;
        // Values whose low four bits are 8 or more are solid. A solid tile is still crossed when
        // its overlay is one of the two bridge values.
        if (t % 16 >= 8 && !bridge) return 0;
        if (o >= 0 && o % 16 >= 8) {
            if (IsDoor(o) && KeyFor(o, travel)) return 2;
            return 0;
        }
        // People and chests make an otherwise walkable cell blocked.
        if (Person(m, c, r) || Chest(m, c, r)) return 0;
        return 1;
    }
};

struct Edge {
    int to;
    int cost;
    PlanStep step;
};

// The transition that stepping onto (m, c, r) on foot starts, if any; the
// arrival node goes to *arrive. fromOverlay is the overlay of the cell the
// step came from (a staircase only works once the hero has stepped off one).
bool Trigger(const Graph& g, int m, int c, int r, int fromOverlay, Cell* arrive) {
    const Atlas& a = *g.atlas;
    // Only world cells with a place picture count. Each map's worldX/worldY is turned into a world
    // cell the same way as the hero's scroll, and the first row matching the registered cell wins.
    // Field and Floor rows, and rows left at (0, 0), are skipped.
    auto place = [&](int v, int* row) {
        if (!IsWorld(m) || !IsPlacePicture(v)) return false;
        int dc, dr;
        RegisterOffset(v, &dc, &dr);
        int rc = Mod(c + dc, g.worldW), rr = Mod(r + dr, g.worldH);
        for (int i = 0; i < MapRowCount(); ++i) {
            const MapDef& d = Def(i);
            if (d.kind == Field || d.kind == Floor) continue;
            if (d.worldX == 0 && d.worldY == 0) continue;
            int pc, pr;
            WorldCellOfScroll(d.worldX, d.worldY, &pc, &pr, g.worldW, g.worldH);
            if (pc == rc && pr == rr) {
                *row = i;
                return true;
            }
        }
        return false;
    };
    // On a non-world map, the values 7 or 18 lead to the next map row when FloorLinked allows it,
    // keeping the same cell.
    auto nextFloor = [&](int v) { return !IsWorld(m) && (v == 7 || v == 18) && FloorLinked(m, m + 1); };
    // The tile layer is checked before the overlay, and staircases count only on the overlay (k ==
    // 1).
    int layers[2] = {a.Tile(m, c, r), a.Overlay(m, c, r)};
    for (int k = 0; k < 2; ++k) {
        int v = layers[k];
        if (v < 0) continue;
        int row;
        if (nextFloor(v)) {
            *arrive = Cell{m + 1, c, r};
            return true;
        }
        if (place(v, &row)) {
            const MapDef& d = Def(row);
            *arrive = Cell{row, d.entryX / 8 + kHeroCol, d.entryY / 8 + kHeroRow};
            return true;
        }
        // The fromOverlay test keeps a staircase from firing when the step starts on a staircase
        // or a place picture.
        if (k == 1 && IsStairs(v) && !IsWorld(m) && !IsStairs(fromOverlay) && !IsPlacePicture(fromOverlay)) {
            bool up = v == 150;
            // Going up from a CaveTop map leads out onto the world map at that map's world
            // position.
            if (up && Def(m).kind == CaveTop) {
                int wc, wr;
                WorldCellOfScroll(Def(m).worldX, Def(m).worldY, &wc, &wr, g.worldW, g.worldH);
                *arrive = Cell{0, wc, wr};
                return true;
            }
            int to = m + (up ? -1 : 1);
            if (!FloorLinked(m, to)) return false;
            int rr = r;
            // Two maps, matched by name, put the arrival on a fixed row: -48 / 8 + 7 = 1 going up,
            // and 64 / 8 + 7 = 15 going down.
            if (up && std::strcmp(Def(m).name, "アジト") == 0) rr = -48 / 8 + kHeroRow;
            if (!up && std::strcmp(Def(m).name, "クエール村") == 0) rr = 64 / 8 + kHeroRow;
            *arrive = Cell{to, c, rr};
            return true;
        }
    }
    return false;
}

// Leaving a place over its edge: where on the world map the party comes out.
Cell ExitArrival(const Graph& g, int m, int dir) {
    static const char* const kPairs[][2] = {{"祠１", "祠２"}, {"祠３", "祠４"},   {"祠５", "祠６"},
                                            {"祠７", "祠８"}, {"祠９", "祠１０"}, {"祠１１", "祠１２"}};
    int from = m;
    for (const auto& pair : kPairs) {
        // For each listed pair, leaving the first map downward (dir 3), or the second map upward
        // (dir 2), comes out at the partner map's world position.
        if (std::strcmp(Def(m).name, pair[0]) == 0 && dir == 3) from = FindMapByName(pair[1]);
        if (std::strcmp(Def(m).name, pair[1]) == 0 && dir == 2) from = FindMapByName(pair[0]);
    }
    Cell out{0, 0, 0};
    WorldCellOfScroll(Def(from).worldX, Def(from).worldY, &out.col, &out.row, g.worldW, g.worldH);
    return out;
}

void Neighbours(const Graph& g, int m, int c, int r, int mode, std::vector<Edge>* out) {
    // The edge vector is reused between calls, so it is cleared first. here is the overlay of the
    // cell being left, which Trigger uses for its staircase rule.
    out->clear();
    const Atlas& a = *g.atlas;
    bool world = IsWorld(m);
    int w = g.W(m), h = g.H(m);
    int here = a.Overlay(m, c, r);
    for (int dir = 0; dir < 4; ++dir) {
        int nc = c + DirDx(dir), nr = r + DirDy(dir);
        if (world) {
            nc = Mod(nc, w);
            nr = Mod(nr, h);
        } else if (nc < 0 || nr < 0 || nc >= w || nr >= h) {
            // Stepping off a place's edge leads back to the world map.
            if (mode == kAir || mode == kShip) continue;
            Cell exit = ExitArrival(g, m, dir);
            PlanStep s{exit, static_cast<Mode>(mode), Move::kStep, dir};
            out->push_back({g.Node(0, exit.col, exit.row, mode), kTownStep + kMapChange, s});
            continue;
        }
        Cell next{m, nc, nr};
        if (mode == kAir) {
            // The airship crosses any cell at 2 per step and never starts a transition.
            out->push_back({g.Node(m, nc, nr, kAir), kAirStep, PlanStep{next, kAir, Move::kStep, dir}});
            continue;
        }
        if (mode == kShip) {
            int t = a.Tile(m, nc, nr), o = a.Overlay(m, nc, nr);
            // Overlay 31 stops the ship outright.
            if (o == 31) continue;
            // A place's picture reaching over the water is no berth: the ship
            // left there could only be reached through the place itself.
            if (t == 8 && IsPlacePicture(o)) continue;
            // Water tile 8 without a bridge overlay is sailed on. Any other cell that is neither
            // solid tile nor solid overlay is a landing, which switches to kLanded, possibly
            // through a transition.
            if (t == 8 && o != 160 && o != 161) {
                out->push_back({g.Node(m, nc, nr, kShip), kShipStep, PlanStep{next, kShip, Move::kStep, dir}});
                continue;
            }
            if (t % 16 >= 8 && t != 8) continue;
            if (o >= 0 && o % 16 >= 8) continue;
            Cell arrive;
            if (Trigger(g, m, nc, nr, here, &arrive)) {
                PlanStep s{arrive, kLanded, Move::kStep, dir};
                out->push_back({g.Node(arrive.map, arrive.col, arrive.row, kLanded), kShipStep + kMapChange, s});
            } else {
                out->push_back({g.Node(m, nc, nr, kLanded), kShipStep, PlanStep{next, kLanded, Move::kStep, dir}});
            }
            continue;
        }
        // On foot.
        if (world && mode == kFoot && g.travel.ship && !g.travel.onShip && nc == g.travel.shipCol &&
            nr == g.travel.shipRow) {
            out->push_back({g.Node(m, nc, nr, kShip), kWildStep, PlanStep{next, kShip, Move::kStep, dir}});
            continue;
        }
        int foot = g.FootCell(m, nc, nr);
        if (foot == 0) continue;
        // World and non-Place maps cost a wild step, which also pays for their battles.
        int step = (world || Def(m).kind != Place) ? kWildStep : kTownStep;
        int ov = a.Overlay(m, nc, nr);
        if (ov == 16 || ov == 17) step += 40;  // a damage floor hurts
        // A door cell gets a kOpen step at a higher cost, and no transition is looked for on it.
        if (foot == 2) {
            // Opening the door, then walking through.
            out->push_back({g.Node(m, nc, nr, mode), step + kDoor, PlanStep{next, static_cast<Mode>(mode), Move::kOpen, dir}});
            continue;
        }
        // This test comes after the walkability check, so the airship's cell must itself be
        // walkable to board.
        if (world && mode == kFoot && g.travel.airship && !g.travel.onAirship && nc == g.travel.airshipCol &&
            nr == g.travel.airshipRow) {
            out->push_back({g.Node(m, nc, nr, kAir), step + kTakeOff, PlanStep{next, kAir, Move::kStep, dir}});
            continue;
        }
        Cell arrive;
        if (Trigger(g, m, nc, nr, here, &arrive)) {
            PlanStep s{arrive, static_cast<Mode>(mode), Move::kStep, dir};
            out->push_back({g.Node(arrive.map, arrive.col, arrive.row, mode), step + kMapChange, s});
            continue;
        }
        out->push_back({g.Node(m, nc, nr, mode), step, PlanStep{next, static_cast<Mode>(mode), Move::kStep, dir}});
    }
    // Landing is only offered on the world map, from the air, on tile 1 with overlay 0. It is an
    // edge from the node to itself with direction -1.
    if (mode == kAir && world) {
        int t = a.Tile(m, c, r), o = a.Overlay(m, c, r);
        if (t == 1 && o == 0)
            out->push_back({g.Node(m, c, r, kLanded), kLanding, PlanStep{Cell{m, c, r}, kLanded, Move::kLand, -1}});
    }
}

}  // namespace

// Plans from the hero's live cell, vehicle and keys.
Plan Atlas::PlanTo(const Target& target) const { return PlanFrom(HeroCell(), HeroMode(), TravelNow(), target); }

Plan Atlas::PlanFrom(Cell start, Mode startModeIn, const Travel& travel, const Target& target) const {
    Graph g;
    g.atlas = this;
    g.travel = travel;
    int rows = static_cast<int>(maps_.size());
    // The offsets are rebuilt on every call, because the current map's size comes from the live
    // store. A change in total reallocates the search arrays below.
    g.offset.resize(rows + 1);
    for (int m = 0; m < rows; ++m) {
        g.offset[m] = g.total;
        g.total += Width(m) * Height(m) * kModes;
    }
    g.offset[rows] = g.total;
    g.worldW = maps_[0].width;
    g.worldH = maps_[0].height;

    Plan plan;
    // A start outside the maps or outside its map's size returns a plan with found left unset.
    if (start.map < 0 || start.map >= rows) return plan;
    int startMode = startModeIn;
    if (start.col < 0 || start.row < 0 || start.col >= Width(start.map) || start.row >= Height(start.map))
        return plan;

    auto isTarget = [&](int m, int c, int r, int mode) {
        // A target is reached only on foot or landed, never while on a vehicle. An empty cell list
        // accepts any cell of the target map.
        if (m != target.map || mode == kAir || mode == kShip) return false;
        if (target.cells.empty()) return true;
        for (const Cell& t : target.cells)
            if (t.col == c && t.row == r) return true;
        return false;
    };

    // The search state lives on between plans; only what a search touched
    // is set back.
    if (static_cast<int>(dist_.size()) != g.total) {
        dist_.assign(g.total, INT32_MAX);
        prev_.assign(g.total, -1);
        how_.assign(g.total, PlanStep{});
        touched_.clear();
    }
    // Only reached nodes are reset, so a search costs in proportion to what it explored, not to
    // the number of nodes.
    for (int n : touched_) {
        dist_[n] = INT32_MAX;
        prev_[n] = -1;
    }
    touched_.clear();
    std::vector<int>& dist = dist_;
    std::vector<int>& prev = prev_;
    std::vector<PlanStep>& how = how_;
    using Item = std::pair<int, int>;
    // This is a min-heap of (distance, node). Improved nodes are pushed again rather than updated
    // in place.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    int s = g.Node(start.map, start.col, start.row, startMode);
    dist[s] = 0;
    touched_.push_back(s);
    open.push({0, s});
    std::vector<Edge> edges;
    int found = -1;
    while (!open.empty()) {
        auto [d, n] = open.top();
        open.pop();
        // Entries left stale by a later improvement are skipped here.
        if (d != dist[n]) continue;
        int m, c, r, mode;
        g.Decode(n, &m, &c, &r, &mode);
        if (isTarget(m, c, r, mode)) {
            found = n;
            break;
        }
        Neighbours(g, m, c, r, mode, &edges);
        for (const Edge& e : edges) {
            int nd = d + e.cost;
            // Only a strictly shorter distance replaces one, so on ties the first path found is
            // kept.
            if (e.to < 0 || e.to >= g.total || nd >= dist[e.to]) continue;
            // A node is recorded in touched_ only the first time it gets a distance.
            if (dist[e.to] == INT32_MAX) touched_.push_back(e.to);
            dist[e.to] = nd;
            prev[e.to] = n;
            how[e.to] = e.step;
            open.push({nd, e.to});
        }
    }
    ++plans_;
    // expanded_ adds up the nodes reached over all plans, not the nodes taken off the heap.
    expanded_ += static_cast<long long>(touched_.size());
    if (found < 0) {
        // The environment variable is read once per process, because the flag is static.
        static const bool show = std::getenv("WALK_PLAN") != nullptr;
        if (show) {
            int expanded = static_cast<int>(touched_.size());
            std::printf("no plan: %d nodes reached from %d,%d on %d (people set %d); ship %d at %d,%d (%d,%d) tile %d\n",
                        expanded, start.col, start.row, start.map, Def(start.map).peopleSet, g.travel.ship,
                        g.travel.shipCol, g.travel.shipRow, gs.ship.x, gs.ship.y,
                        Tile(0, g.travel.shipCol, g.travel.shipRow));
            for (int dir = 0; dir < 4; ++dir) {
                int c = start.col + DirDx(dir), r = start.row + DirDy(dir);
                std::printf("  %s: tile %d overlay %d foot %d\n", DirName(dir), Tile(start.map, c, r),
                            Overlay(start.map, c, r), g.FootCell(start.map, c, r));
            }
        }
        return plan;
    }
    plan.found = true;
    plan.cost = dist[found];
    // The route is rebuilt by walking prev from the target back to the start, then reversed. If
    // the start is itself the target, the plan has no steps and costs 0.
    for (int n = found; n != s; n = prev[n]) plan.steps.push_back(how[n]);
    std::reverse(plan.steps.begin(), plan.steps.end());
    return plan;
}

std::vector<std::pair<Cell, int>> Atlas::TalkSpots(int col, int row) const {
    std::vector<std::pair<Cell, int>> spots;
    int m = gs.mapNumber;
    for (int dir = 0; dir < 4; ++dir) {
        // The hero stands one cell away facing the person, or two across a counter.
        int bc = col - DirDx(dir), br = row - DirDy(dir);
        spots.push_back({Cell{m, bc, br}, dir});
        int o = Overlay(m, bc, br);
        // When the adjacent cell has overlay 13 or 139, the cell one further out is offered as
        // well.
        if (o == 13 || o == 139) spots.push_back({Cell{m, col - 2 * DirDx(dir), row - 2 * DirDy(dir)}, dir});
    }
    return spots;
}

}  // namespace walk
