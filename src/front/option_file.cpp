/*
 * Keeps the settings file and the gallery file in the Save folder as flat arrays of 32-bit
 * little-endian integers. Loading goes through ReadInts, then SanitizeOptions, then copies each
 * option into its own field of gs. Saving copies those fields back into gs.options before
 * WriteInts, so both directions use the same order of entries. A failed settings write only sets a
 * flag and shows a notice, once the platform is up.
 */
#include "front/option_file.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "core/game_state.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace {

const char kUnwritable[] =
    "セーブフォルダに書き込めません。\n"
    "このまま遊べますが、設定と冒険の書は保存されません。";
const char kNoticeCaption[] = "注意";

// Lowest byte first: 258 becomes 02 01 00 00 and -1 becomes FF FF FF FF; out must hold 4 * count
// bytes.
void ToLittleEndian(const int* values, int count, uint8_t* out) {
    for (int i = 0; i < count; ++i) {
        auto v = static_cast<uint32_t>(values[i]);
        out[i * 4] = static_cast<uint8_t>(v);
        out[i * 4 + 1] = static_cast<uint8_t>(v >> 8);
        out[i * 4 + 2] = static_cast<uint8_t>(v >> 16);
        out[i * 4 + 3] = static_cast<uint8_t>(v >> 24);
    }
}

// Reads as many whole integers as the file holds; the rest keep their values.
bool ReadInts(const char* name, int* values, int count) {
    // Sized for the gallery, the longest array read here, so count must never exceed
    // kGalleryCount.
    uint8_t raw[kGalleryCount * 4];
    long n = ReadFileUpTo(SavePath(name), raw, static_cast<size_t>(count) * 4);
    if (n < 0) return false;
    // A short file fills only its leading entries: 10 bytes give two integers, and the two bytes
    // left over are ignored.
    for (int i = 0; i < n / 4; ++i)
        values[i] = static_cast<int>(uint32_t(raw[i * 4]) | uint32_t(raw[i * 4 + 1]) << 8 |
                                     uint32_t(raw[i * 4 + 2]) << 16 | uint32_t(raw[i * 4 + 3]) << 24);
    return true;
}

bool WriteInts(const char* name, const int* values, int count) {
    uint8_t raw[kGalleryCount * 4];
    ToLittleEndian(values, count, raw);
    return WriteFileAtomic(SavePath(name), raw, static_cast<size_t>(count) * 4);
}

}  // namespace

void SanitizeOptions(int* o) {
    // Full screen is "1 or anything else"; every other value has a range
    // and a default. The message speed sits in what was the reserved value,
    // 0 in every older file: normal.
    if (o[kOptWindowSize] < 0 || o[kOptWindowSize] > 2) o[kOptWindowSize] = 0;
    for (int i : {kOptSceneTextOff, kOptSceneMusicOff, kOptSceneEffectsOff, kOptSceneAutoPlay})
        if (o[i] != 0 && o[i] != 1) o[i] = 0;
    if (o[kOptScenePageMs] < 100 || o[kOptScenePageMs] > 10000) o[kOptScenePageMs] = 2000;
    if (o[kOptLastSlot] < 0 || o[kOptLastSlot] > 9) o[kOptLastSlot] = 0;
    if (o[kOptVolume] < 0 || o[kOptVolume] > 100) o[kOptVolume] = 100;
    if (o[kOptMessageSpeed] != 0 && o[kOptMessageSpeed] != 1) o[kOptMessageSpeed] = 0;
}

void LoadOptions() {
    // With no readable file the current values are written out, so the next start finds one.
    if (!ReadInts("Option.Dat", gs.options, kOptionCount)) {
        SaveOptions();
        return;
    }
    SanitizeOptions(gs.options);
    gs.sceneTextOff = static_cast<uint8_t>(gs.options[kOptSceneTextOff]);
    gs.sceneMusicOff = static_cast<uint8_t>(gs.options[kOptSceneMusicOff]);
    gs.sceneEffectsOff = static_cast<uint8_t>(gs.options[kOptSceneEffectsOff]);
    gs.sceneAutoPlay = static_cast<uint8_t>(gs.options[kOptSceneAutoPlay]);
    gs.scenePageMs = gs.options[kOptScenePageMs];
    gs.lastSlot = gs.options[kOptLastSlot];
    gs.sound.volumePercent = gs.options[kOptVolume];
}

void SaveOptions() {
    gs.options[kOptSceneTextOff] = gs.sceneTextOff;
    gs.options[kOptSceneMusicOff] = gs.sceneMusicOff;
    gs.options[kOptSceneEffectsOff] = gs.sceneEffectsOff;
    gs.options[kOptSceneAutoPlay] = gs.sceneAutoPlay;
    gs.options[kOptScenePageMs] = gs.scenePageMs;
    gs.options[kOptLastSlot] = gs.lastSlot;
    gs.options[kOptVolume] = gs.sound.volumePercent;
    // A read-only or full Save folder is no reason to end a session.
    if (!WriteInts("Option.Dat", gs.options, kOptionCount)) NoticeUnwritableSaves();
}

void NoticeUnwritableSaves() {
    // The flag is set on every failure, but the box appears only once; before the platform has
    // started nothing is marked as shown, so a later failure can still show it.
    gs.savesUnwritable = 1;
    if (gs.savesNoticeShown || !PlatformStarted()) return;
    gs.savesNoticeShown = 1;
    std::string text = std::string(kUnwritable) + "\n(" + SaveDir() + ")";
    ShowNoticeBox(text.c_str(), kNoticeCaption);
}

void LoadGallery() {
    // Cleared first because ReadInts leaves entries past the end of a short file untouched, and a
    // failed read is ignored here.
    for (int& g : gs.gallery) g = 0;
    ReadInts("CG.dat", gs.gallery, kGalleryCount);
}

void SaveGallery() { WriteInts("CG.dat", gs.gallery, kGalleryCount); }
