#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes a PNG held in memory into 0x00RRGGBB pixels. Pixels whose alpha is
// below half become pure black, the transparent colour.
bool DecodePng(const uint8_t* data, size_t size, int* width, int* height, std::vector<uint32_t>* pixels);
// Writes 0x00RRGGBB pixels as an RGB PNG file. False on any failure.
bool WritePng(const char* path, const uint32_t* pixels, int width, int height);
// The same PNG, in memory.
bool EncodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* png);
