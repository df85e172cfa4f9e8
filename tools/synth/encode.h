// Ogg Vorbis encoding with a fixed stream serial, so equal PCM gives equal bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render.h"

namespace synth {

bool encodeVorbis(const Audio& audio, float quality, uint32_t serial, std::vector<unsigned char>& out, std::string& error);

}  // namespace synth
