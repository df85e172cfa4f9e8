/*
 * Decodes embedded PNGs straight into 0x00RRGGBB words and writes back-buffer captures as RGB
 * PNGs, through libpng's simplified API. When decoding, libpng lays out B, G, R, A bytes, which a
 * little-endian machine reads as 0xAARRGGBB words. Alpha is then dropped, and pixels under half
 * opacity become 0. Writing first unpacks each word into three bytes; the file writer and the
 * memory writer share that step and the image setup.
 */
#include "platform/png_io.h"

#include <png.h>

#include <bit>
#include <cstring>

bool DecodePng(const uint8_t* data, size_t size, int* width, int* height, std::vector<uint32_t>* pixels) {
    static_assert(std::endian::native == std::endian::little, "BGRA bytes read as 0xAARRGGBB");
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    // Straight into the pixels: B, G, R, A bytes are 0xAARRGGBB words.
    image.format = PNG_FORMAT_BGRA;
    // Sized before decoding: width * height words hold exactly the 4 bytes per pixel that libpng
    // writes with stride 0, which means tightly packed rows.
    pixels->resize(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
        png_image_free(&image);
        // Cleared so that a failed decode leaves no half-written pixels behind.
        pixels->clear();
        return false;
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    // Alpha below one half is the transparent black; the top byte is 0.
    for (uint32_t& p : *pixels) p = (p >> 24) < 128 ? 0u : (p & 0xFFFFFFu);
    return true;
}

namespace {

// Each 0x00RRGGBB word becomes the three bytes R, G, B, so 0x00123456 gives 12 34 56; the top byte
// is dropped.
std::vector<uint8_t> ToRgb(const uint32_t* pixels, int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        rgb[i * 3] = static_cast<uint8_t>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(pixels[i]);
    }
    return rgb;
}

png_image RgbImage(int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    return image;
}

}  // namespace

bool WritePng(const char* path, const uint32_t* pixels, int width, int height) {
    std::vector<uint8_t> rgb = ToRgb(pixels, width, height);
    png_image image = RgbImage(width, height);
    // Captures are written often (tests, bug reports): speed over size.
    image.flags = PNG_IMAGE_FLAG_FAST;
    return png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
}

bool EncodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* png) {
    std::vector<uint8_t> rgb = ToRgb(pixels, width, height);
    png_image image = RgbImage(width, height);
    png_alloc_size_t size = 0;
    // The first call, without a buffer, only reports the size. The second call writes the PNG, and
    // the vector is then cut to the written length.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return false;
    png->resize(size);
    return png_image_write_to_memory(&image, png->data(), &size, 0, rgb.data(), 0, nullptr) != 0 &&
           (png->resize(size), true);
}
