#pragma once
// What the autopilot knows of the world, as a player who has the map in his
// head: every place's layout (read from the map files), where its edges,
// stairs and entrances lead, and a path planner over all of it. The map the
// hero stands on is read live from the store (opened doors, people, the
// story's changes); the others from their files.
#include <cstdint>
#include <string>
#include <vector>

namespace walk {

// A cell of one map. On the world map (row 0) cells are unpadded: 0..width-1
// and 0..height-1, wrapping at the edges.
struct Cell {
    int map = -1;
    int col = 0, row = 0;
    bool operator==(const Cell& o) const { return map == o.map && col == o.col && row == o.row; }
    bool operator!=(const Cell& o) const { return !(*this == o); }
};

// How the party travels on the world map within one plan.
enum Mode : uint8_t {
    kFoot = 0,     // on foot, may still board a vehicle
    kShip = 1,     // sailing
    kAir = 2,      // flying
    kLanded = 3,   // on foot after leaving a vehicle (it stays behind)
};

// One step of a plan, from the hero's current node.
enum class Move : uint8_t {
    kStep,     // walk one cell (dir)
    kOpen,     // face the door in dir and open it
    kLand,     // press decide in the air
    kWait,     // a transition carries the party on (stairs, exit, entrance)
};

struct PlanStep {
    Cell cell;      // where the party stands after the move
    Mode mode = kFoot;
    Move move = Move::kStep;
    int dir = -1;   // 0 left, 1 right, 2 up, 3 down
};

struct Plan {
    bool found = false;
    std::vector<PlanStep> steps;  // the hero's start is not included
    int cost = 0;                 // frames, roughly
};

// Where the party may go and what it holds (keys, vehicles).
struct Travel {
    bool thiefKey = false, magicKey = false, lastKey = false;
    bool ship = false, airship = false;
    int shipCol = 0, shipRow = 0;        // unpadded world cells
    int airshipCol = 0, airshipRow = 0;
    bool onShip = false, onAirship = false;
};

struct Target {
    int map = -1;
    std::vector<Cell> cells;  // empty: anywhere on the map
};

class Atlas {
public:
    // Reads every map file of the map table from the data folder.
    bool Load(const std::string& dataDir, std::string* error);

    int Width(int map) const;
    int Height(int map) const;
    int Tile(int map, int col, int row) const;     // -1 off the map
    int Overlay(int map, int col, int row) const;  // -1 off the map or no overlay
    int Region(int map, int col, int row) const;

    // The hero's cell on the current map (live), unpadded on the world map.
    static Cell HeroCell();
    static Mode HeroMode();
    static Travel TravelNow();

    // Cheapest way from the hero's position to any target cell (or onto the
    // target map). Uses the live store for the current map.
    Plan PlanTo(const Target& target) const;
    // The same from another place and with other vehicles (to weigh a warp).
    Plan PlanFrom(Cell start, Mode mode, const Travel& travel, const Target& target) const;

    // Cells next to a cell from which the hero can talk to a person standing
    // there (facing it), on the current map; with the facing direction.
    std::vector<std::pair<Cell, int>> TalkSpots(int col, int row) const;

private:
    struct MapData {
        int width = 0, height = 0, layers = 0;
        std::vector<uint8_t> tiles, overlay, regions;
    };
    std::vector<MapData> maps_;
    // The planner's working arrays, kept between searches.
    mutable std::vector<int> dist_, prev_;
    mutable std::vector<PlanStep> how_;
    mutable std::vector<int> touched_;

public:
    mutable long long plans_ = 0, expanded_ = 0;  // searches made, nodes touched
};

// Shared helpers.
const char* DirName(int dir);
int DirDx(int dir);
int DirDy(int dir);
int OppositeDir(int dir);

}  // namespace walk
