/*
 * Converts between PNG bytes and the platform's 0x00RRGGBB pixels through libpng's simplified API.
 * Decoding reads the header, has libpng expand the image to 8-bit RGBA in a buffer sized from that
 * header, then packs each pixel into one word. Encoding first unpacks the words into RGB bytes, a
 * step the file writer and the memory writer share along with the image setup.
 */
#include "platform/png_io.h"

#include <png.h>

#include <cstring>

bool DecodePng(const uint8_t* data, size_t size, int* width, int* height, std::vector<uint32_t>* pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    image.format = PNG_FORMAT_RGBA;
    // Once the format is RGBA, PNG_IMAGE_SIZE is width * height * 4 bytes; a 32 x 32 picture needs
    // 4096.
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    pixels->resize(static_cast<size_t>(*width) * *height);
    for (size_t i = 0; i < pixels->size(); ++i) {
        // Alpha 0..127 gives 0, the transparent black; 128..255 keeps the colour and drops alpha,
        // so red 0xFF0000 at alpha 0x80 gives 0x00FF0000.
        const uint8_t* p = &rgba[i * 4];
        (*pixels)[i] = p[3] < 128 ? 0u : (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    return true;
}

namespace {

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
    return png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
}

bool EncodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* png) {
    std::vector<uint8_t> rgb = ToRgb(pixels, width, height);
    png_image image = RgbImage(width, height);
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only reports the size the PNG needs. The second call writes
    // into a buffer of that size, and the vector is then cut to the bytes actually written.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return false;
    png->resize(size);
    return png_image_write_to_memory(&image, png->data(), &size, 0, rgb.data(), 0, nullptr) != 0 &&
           (png->resize(size), true);
}
