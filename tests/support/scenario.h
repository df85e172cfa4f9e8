/*
 * Builds a test's own world on disk and runs the game on it. TestMap holds three byte layers in
 * row-major order, and MapBytes packs them into the map file layout. Scenario owns a fresh
 * temporary folder that WriteMap, WriteFile and Run all write into. Run writes the start script
 * and the input, launches the headless program on that folder and returns the parsed state dump.
 */
#pragma once
// Headless scenarios: small map files of the test's own in a temporary Data
// folder, a start script, scripted input, and the state dump read back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/json.h"
#include "support/test_util.h"

// ---- map files -------------------------------------------------------------
struct TestMap {
    int width = 0, height = 0, layers = 2;
    std::vector<uint8_t> tiles, overlay, regions;
    // Every layer holds w*h cells: tiles start as ground, overlay and regions as 0; regions are
    // written only for three layers.
    TestMap(int w, int h, int ground, int layerCount = 2)
        : width(w), height(h), layers(layerCount), tiles(w * h, ground), overlay(w * h, 0), regions(w * h, 0) {}
    void Tile(int c, int r, int v) { tiles[r * width + c] = static_cast<uint8_t>(v); }
    void Over(int c, int r, int v) { overlay[r * width + c] = static_cast<uint8_t>(v); }
    // Both corners are inclusive: (0,0)-(2,1) sets six cells.
    void FillTiles(int c0, int r0, int c1, int r1, int v) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) Tile(c, r, v);
    }
};

// Little-endian: 258 at offset 8 writes the bytes 2, 1, 0, 0.
inline void PutLE32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

inline std::vector<uint8_t> MapBytes(const TestMap& m) {
    size_t cells = m.tiles.size();
    // 20 header bytes, then one byte per cell for each layer: a 4×3 map with two layers is 20 +
    // 12×2 = 44 bytes.
    std::vector<uint8_t> b(20 + cells * (m.layers == 3 ? 3 : 2), 0);
    PutLE32(b, 8, m.width);
    PutLE32(b, 12, m.height);
    b[18] = static_cast<uint8_t>(m.layers);
    size_t at = 20;
    auto put = [&](const std::vector<uint8_t>& layer) {
        for (size_t i = 0; i < cells; ++i) b[at + i] = layer[i];
        at += cells;
    };
    // With three layers the regions layer comes first, then tiles, then overlay, each cells bytes
    // long.
    if (m.layers == 3) put(m.regions);
    put(m.tiles);
    put(m.overlay);
    return b;
}

// ---- the scenario folder and the run ----------------------------------------
struct Scenario {
    std::string dir;
    Scenario() : dir(MakeTempDir()) {}
    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream f(dir + "/" + name, std::ios::binary);
        f << text;
    }
    void WriteMap(const char* fileName, const TestMap& m) const {
        std::vector<uint8_t> b = MapBytes(m);
        std::ofstream f(dir + "/" + fileName, std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // Runs the game for the given frames; returns the state dump ("" object
    // when the run failed). exitCode gets the program's status.
    Json Run(const std::string& start, const std::string& input, int frames, int* exitCode = nullptr,
             const std::string& extra = "") const {
        WriteFile("start.txt", start);
        WriteFile("input.txt", input);
        std::string state = dir + "/state.json";
        // With the old dump removed, a run that writes none leaves no stale state to be read.
        std::remove(state.c_str());
        std::string cmd = std::string(TAMBERLO_EXE) + " --headless --frames " + std::to_string(frames) +
                          " --data-dir " + dir + " --save-dir " + dir + "/save --start " + dir + "/start.txt" +
                          " --input " + dir + "/input.txt --state-out " + state + " " + extra + " 2>" + dir +
                          "/stderr.txt";
        int rc = std::system(cmd.c_str());
        if (exitCode) *exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        // With no dump the text is empty, and every lookup in the result reads 0.
        return ParseJson(ReadFileBytes(state));
    }
};
