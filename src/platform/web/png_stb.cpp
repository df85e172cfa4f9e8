// PNG decoding and writing through stb_image (Debian's libstb-dev): the
// browser build's, where libpng is not at hand.
#include "platform/png_io.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

// Pixels become 0xRRGGBB words; any pixel with alpha under 128 becomes 0, the same word as opaque
// black.
bool DecodePng(const uint8_t* data, size_t size, int* width, int* height, std::vector<uint32_t>* pixels) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes every pixel four bytes, whatever channel count n the file has.
    stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!rgba) return false;
    *width = w;
    *height = h;
    // The product is taken in size_t so that a large width times height does not overflow int.
    pixels->resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < pixels->size(); ++i) {
        const stbi_uc* p = &rgba[i * 4];
        (*pixels)[i] = p[3] < 128 ? 0u : (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

namespace {

// Drops each word's top byte: 0x00112233 becomes the bytes 11, 22, 33.
std::vector<uint8_t> ToRgb(const uint32_t* pixels, int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        rgb[i * 3] = static_cast<uint8_t>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(pixels[i]);
    }
    return rgb;
}

// stb_image_write calls this once per chunk of encoded bytes; each call appends to the vector.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool WritePng(const char* path, const uint32_t* pixels, int width, int height) {
    std::vector<uint8_t> rgb = ToRgb(pixels, width, height);
    // The row stride is width * 3 because ToRgb packs rows with no padding.
    return stbi_write_png(path, width, height, 3, rgb.data(), width * 3) != 0;
}

bool EncodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* png) {
    std::vector<uint8_t> rgb = ToRgb(pixels, width, height);
    // Cleared first so that a reused vector holds only this image.
    png->clear();
    return stbi_write_png_to_func(Append, png, width, height, 3, rgb.data(), width * 3) != 0;
}
