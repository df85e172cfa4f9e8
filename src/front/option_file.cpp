#include "front/option_file.h"

#include <cstdint>
#include <cstring>

#include "app/game_state.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace {

const char kOpenFailed[] = "ファイルのオープンに失敗しました。処理を終了します。";
const char kErrorCaption[] = "エラー";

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
    uint8_t raw[kGalleryCount * 4];
    long n = ReadFileUpTo(SavePath(name), raw, static_cast<size_t>(count) * 4);
    if (n < 0) return false;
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
    if (o[kOptScenePageMs] < 100 || o[kOptScenePageMs] > 10000) o[kOptScenePageMs] = 2000;
    if (o[kOptLastSlot] < 0 || o[kOptLastSlot] > 9) o[kOptLastSlot] = 0;
    if (o[kOptVolume] < 0 || o[kOptVolume] > 100) o[kOptVolume] = 100;
}

void LoadOptions() {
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
    if (!WriteInts("Option.Dat", gs.options, kOptionCount)) {
        ShowErrorBox(kOpenFailed, kErrorCaption);
        gs.quitRequested = 1;
        gs.fatalError = 1;
    }
}

void LoadGallery() {
    for (int& g : gs.gallery) g = 0;
    ReadInts("CG.dat", gs.gallery, kGalleryCount);
}

void SaveGallery() { WriteInts("CG.dat", gs.gallery, kGalleryCount); }
