/*
 * Loads a map-table row's file into gs.map. The file has a 20-byte header (width and height as
 * little-endian 32-bit values at bytes 8 and 12, layer count at byte 18), then two or three byte
 * layers. The header and file size are checked before gs.map is touched, so a refused file leaves
 * the previous map as it was. The world map gets wrapped margins. The row's dialogue, people and
 * treasure positions are then copied, tiles are prepared, people rules run, and music starts.
 * CellAt and CellAtCell turn screen positions or cells into layer bytes for the rest of the field
 * code.
 */
#include "world/map_loader.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/audio.h"
#include "core/game_state.h"
#include "world/field_draw.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "data/dialogue_blocks.h"
#include "world/map_table.h"
#include "world/people_sets.h"
#include "core/starts.h"

namespace {

// 20 columns and 15 rows are 160 and 120 units. That is half of the 320 by 240 span that
// MoveScroll subtracts, so the view at either end of the wrap shows copied cells.
constexpr int kWorldMarginColumns = 20;
constexpr int kWorldMarginRows = 15;
constexpr int kBlockEntries = 255;  // entries copied from a dialogue block at most

// Padding cannot be done in place because source and destination overlap. ReadHeader makes sure
// the padded size fits kMapCells.
uint8_t gScratch[kMapCells];  // the world map's padding works through this

const char* FileName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* back = std::strrchr(path, '\\');
    // Either kind of separator counts, and the later one wins. Only the bare file name is then
    // looked up under DataPath.
    if (back && (!slash || back > slash)) slash = back;
    return slash ? slash + 1 : path;
}

// The error box names the file and what is wrong with it.
void RefuseMap(const std::string& path, const char* why) {
    std::string text = "ファイルのオープンに失敗しました。処理を終了します。\n" + path + why;
    ShowErrorBox(text.c_str(), "エラー");
    // The box only sets flags to quit. Callers return at once without touching gs.map.
    gs.quitRequested = 1;
    gs.fatalError = 1;
}

int32_t LittleEndian32(const uint8_t* b) {
    // The bytes are assembled by hand, so the result does not depend on the host's byte order.
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

// The read's result is ignored. BodyComplete has already checked that the file is long enough.
void ReadLayer(FILE* f, uint8_t* layer, int cells) { (void)std::fread(layer, 1, static_cast<size_t>(cells), f); }

// Surrounds the world map with a copy of its opposite edges: 15 rows above
// and below, 20 columns left and right, so the view never has to wrap.
void PadWorldLayer(uint8_t* layer, int width, int height) {
    int newWidth = width + 2 * kWorldMarginColumns;
    int newHeight = height + 2 * kWorldMarginRows;
    for (int r = 0; r < newHeight; ++r) {
        // C++ % keeps the sign of a negative left side, hence the added height. With height 100,
        // padded row 0 maps to (-15 % 100 + 100) % 100 = 85, so the top margin shows old rows 85
        // to 99.
        int oldRow = ((r - kWorldMarginRows) % height + height) % height;
        for (int c = 0; c < newWidth; ++c) {
            int oldColumn = ((c - kWorldMarginColumns) % width + width) % width;
            gScratch[r * newWidth + c] = layer[oldRow * width + oldColumn];
        }
    }
    std::memcpy(layer, gScratch, static_cast<size_t>(newWidth) * newHeight);
}

void CopyDialogue(int peopleSet) {
    // Lines are cleared first, so a set without a block leaves every line empty.
    for (const char*& line : gs.DialogueLines) line = "";
    if (peopleSet < 1) return;
    // People set n uses dialogue block n-1, while CopyPeople indexes the people sets by n itself.
    int block = peopleSet - 1;
    const char* const* lines = DialogueBlock(block);
    if (!lines) return;
    int size = DialogueBlockSize(block);
    for (int i = 0; i < kBlockEntries && i < size; ++i) {
        const char* line = lines[i] ? lines[i] : "";
        gs.DialogueLines[i] = line;
        // The "ALL END" line is copied, then copying stops.
        if (std::strcmp(line, "ALL END") == 0) break;
    }
}

void CopyPeople(int peopleSet) {
    if (peopleSet < 0 || peopleSet >= kPeopleSetCount) return;
    for (int i = 0; i < kPeopleSlots; ++i) {
        gs.people[i] = PeopleSets[peopleSet][i];
        // Copying stops after the first slot whose visible is 255. That slot is copied too and
        // ends the list for every reader of gs.people.
        if (gs.people[i].visible == 255) break;
    }
}

uint8_t TreasureKindOfMarker(int marker) {
    switch (marker) {
        case 184: return TreasureChest;
        case 185: return TreasureSpecialChest;
        case 186: return TreasurePot;
        // Markers 184 to 186 have their own kinds. 187, and anything else, becomes a drawer.
        default: return TreasureDrawer;
    }
}

void PlaceTreasure(int table) {
    // Table 0 is never placed. Maps without an overlay have no markers.
    if (table < 1 || table >= kTreasureTableCount || gs.map.layerCount < 2) return;
    TreasureSlot* slots = gs.treasureStates[table];
    int slot = 0;
    for (int row = 0; row < gs.map.height; ++row) {
        for (int column = 0; column < gs.map.width; ++column) {
            int marker = gs.map.overlay[row * gs.map.width + column];
            if (marker < 184 || marker > 187) continue;
            // Overlay cells are scanned row by row, and each marker fills the next slot with its
            // position in units. For example, a marker at column 5, row 3 gets (40, 24).
            if (slot >= kTreasureSlots || slots[slot].kind == TreasureEnd) return;
            // A hidden spot keeps its own place and holds up the rest.
            if (slots[slot].kind == TreasureHidden) continue;
            slots[slot].x = column * 8;
            slots[slot].y = row * 8;
            slots[slot].kind = TreasureKindOfMarker(marker);
            ++slot;
        }
    }
}

}  // namespace

int MapRowCount() {
    int n = 0;
    while (n < kMapTableRows && MapTable[n].kind != MapKindEnd) ++n;
    return n;
}

int FindMapByName(const char* name) {
    // The scan stops at the first row with a null or empty name.
    for (int i = 0; i < kMapTableRows && MapTable[i].name && MapTable[i].name[0]; ++i)
        if (std::strcmp(MapTable[i].name, name) == 0) return i;
    return -1;
}

bool OnMap(PlaceName place) { return gs.mapNumber == place.row; }

const MapDef& CurrentMapDef() {
    // An out-of-range map number yields this row of kind MapKindEnd, so callers need no range
    // check of their own.
    static const MapDef kNone = {MapKindEnd, "", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1};
    if (gs.mapNumber < 0 || gs.mapNumber >= MapRowCount()) return kNone;
    return MapTable[gs.mapNumber];
}

namespace {

constexpr int kHeaderBytes = 20;

struct MapHeader {
    int width, height, layerCount;
};

// Only 2 or 3 layers have a body. For any other count, LoadMap reads no layer but still stores the
// count.
int BodyLayers(int layerCount) { return layerCount == 2 || layerCount == 3 ? layerCount : 0; }

// Whether the file holds every layer its header announces.
bool BodyComplete(FILE* f, const MapHeader& h) {
    struct stat st;
    if (fstat(fileno(f), &st) != 0) return false;
    // For example, a 100 by 80 map with 3 layers needs 20 + 24000 = 24020 bytes.
    long long need = kHeaderBytes + static_cast<long long>(h.width) * h.height * BodyLayers(h.layerCount);
    return BodyLayers(h.layerCount) == 0 || st.st_size >= need;
}

// Reads a map file's header; false (and nothing read) when the map it
// describes cannot fit the layers, padding included on the world map.
bool ReadHeader(FILE* f, bool world, MapHeader* out) {
    uint8_t header[kHeaderBytes] = {};
    // 19 bytes reach the layer count at byte 18.
    if (std::fread(header, 1, sizeof header, f) < 19) return false;  // through the layer count
    // The 64-bit product w * h cannot overflow for any 32-bit width and height.
    long long w = LittleEndian32(header + 8), h = LittleEndian32(header + 12);
    // At least one cell each way: with none, the other side could be anything
    // and still "fit", and every position on it would overflow.
    if (w < 1 || h < 1 || w * h > kMapCells) return false;
    // The world map must still fit once padded. For example, 100 by 80 becomes 140 by 110, or
    // 15400 cells.
    if (world && (w + 2 * kWorldMarginColumns) * (h + 2 * kWorldMarginRows) > kMapCells) return false;
    *out = {static_cast<int>(w), static_cast<int>(h), header[18]};
    return true;
}

}  // namespace

std::string FirstUnreadableMapFile() {
    // Each row's file is opened and closed in turn, and the first path that fails is returned.
    for (int row = 0; row < MapRowCount(); ++row) {
        std::string path = DataPath(FileName(MapTable[row].file));
        FILE* f = OpenRegularFile(path);
        if (!f) return path;
        std::fclose(f);
    }
    return "";
}

bool MapSizeOfRow(int row, int* width, int* height) {
    if (row < 0 || row >= MapRowCount()) return false;
    const MapDef& def = MapTable[row];
    FILE* f = OpenRegularFile(DataPath(FileName(def.file)));
    if (!f) return false;
    MapHeader h{};
    bool fits = ReadHeader(f, def.kind == Field, &h);
    std::fclose(f);
    if (!fits) return false;
    bool world = def.kind == Field;
    *width = h.width + (world ? 2 * kWorldMarginColumns : 0);
    *height = h.height + (world ? 2 * kWorldMarginRows : 0);
    return true;
}

void LoadMap() {
    if (gs.mapNumber < 0 || gs.mapNumber >= MapRowCount()) {
        RefuseMap("マップ番号 " + std::to_string(gs.mapNumber), " はありません。");
        return;
    }
    const MapDef& def = MapTable[gs.mapNumber];
    int music = def.music;
    // A vehicle's music replaces the row's music. The airship is checked last, so it wins when
    // both flags are set.
    if (gs.ship.onBoard == 1) music = kMusicShip;
    if (gs.airship.onBoard == 1) music = kMusicAirship;

    std::string path = DataPath(FileName(def.file));
    FILE* f = OpenRegularFile(path);
    if (!f) {
        RefuseMap(path, " を読めません。");
        return;
    }
    bool world = def.kind == Field;
    MapHeader header{};
    // A header whose map cannot fit the layers is refused like a missing
    // file, and so is a body cut short (a town without its furniture).
    if (!ReadHeader(f, world, &header)) {
        std::fclose(f);
        RefuseMap(path, " の大きさが正しくありません。");
        return;
    }
    if (!BodyComplete(f, header)) {
        std::fclose(f);
        RefuseMap(path, " が途中で切れています。");
        return;
    }
    // gs.map changes only from here on, after both checks have passed.
    int width = header.width, height = header.height, layerCount = header.layerCount;
    gs.map.width = width;
    gs.map.height = height;
    gs.map.layerCount = layerCount;
    int cells = width * height;
    // The file stores the layers in this order: regions, tiles, overlay. A two-layer file has no
    // regions.
    if (layerCount == 3) {
        ReadLayer(f, gs.map.regions, cells);
        ReadLayer(f, gs.map.tiles, cells);
        ReadLayer(f, gs.map.overlay, cells);
    } else if (layerCount == 2) {
        ReadLayer(f, gs.map.tiles, cells);
        ReadLayer(f, gs.map.overlay, cells);
    }
    std::fclose(f);

    for (const char*& line : gs.DialogueLines) line = "";
    if (world) {
        PadWorldLayer(gs.map.regions, width, height);
        PadWorldLayer(gs.map.tiles, width, height);
        PadWorldLayer(gs.map.overlay, width, height);
        // The new size is stored only after padding, because PadWorldLayer needs the unpadded
        // width and height.
        gs.map.width = width + 2 * kWorldMarginColumns;
        gs.map.height = height + 2 * kWorldMarginRows;
    }
    CopyDialogue(def.peopleSet);
    CopyPeople(def.peopleSet);
    PlaceTreasure(def.treasureTable);
    // Runs after padding, so the tiles are prepared on the final layers.
    PrepareFieldTiles();
    // A rule that moved the party has loaded the other map already.
    if (ApplyPeopleRules()) return;
    // A new map always starts between steps.
    gs.stepCounter = 0;
    if (music == -1)
        StopMusic();
    else
        PlayMusic(music);
}

int CellAtCell(int layer, int column, int row) {
    const LoadedMap& m = gs.map;
    const uint8_t* data = nullptr;
    if (layer == kLayerTiles && m.layerCount >= 2) data = m.tiles;
    if (layer == kLayerOverlay && m.layerCount >= 2) data = m.overlay;
    // Regions exist only in three-layer maps. A missing layer or an off-map cell gives -1.
    if (layer == kLayerRegions && m.layerCount == 3) data = m.regions;
    if (!data || column < 0 || row < 0 || column >= m.width || row >= m.height) return -1;
    return data[row * m.width + column];
}

int CellAt(int layer, int x, int y) {
    // x is shifted by 4 before dividing, but y is not. For example, scrollX 80 and x 156 give
    // column 10 + 160 / 8 = 30.
    int column = gs.scrollX / 8 + (x + 4) / 8;
    int row = gs.scrollY / 8 + y / 8;
    return CellAtCell(layer, column, row);
}

void SetOverlayCell(int column, int row, int value) {
    const LoadedMap& m = gs.map;
    // Writes are ignored without an overlay or off the map, matching CellAtCell's bounds.
    if (m.layerCount < 2 || column < 0 || row < 0 || column >= m.width || row >= m.height) return;
    gs.map.overlay[row * m.width + column] = static_cast<uint8_t>(value);
}
