/*
 * Finds an embedded resource by scanning the entry table for a matching number and type string.
 * The returned data points into the blob linked into the program.
 */
#include "platform/resources.h"

#include <cstring>

extern "C" const unsigned char tamberlo_resource_blob[];

bool FindResource(const char* type, int id, const uint8_t** data, size_t* size) {
    if (type == nullptr) return false;
    for (int i = 0; i < kResourceCount; ++i) {
        const ResourceEntry& e = kResourceEntries[i];
        if (e.id == id && std::strcmp(e.type, type) == 0) {
            *data = tamberlo_resource_blob + e.offset;
            *size = e.size;
            return true;
        }
    }
    return false;
}
