#pragma once
#include <cstddef>
#include <cstdint>

// The pictures and sounds embedded in the executable, by type and number.
struct ResourceEntry {
    const char* type;
    int id;
    uint32_t offset;
    uint32_t size;
};

extern const ResourceEntry kResourceEntries[];
extern const int kResourceCount;

// Looks up an embedded resource; false (and nothing written) when absent.
bool FindResource(const char* type, int id, const uint8_t** data, size_t* size);
