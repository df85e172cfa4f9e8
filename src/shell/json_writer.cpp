/*
 * Writes indented JSON straight to a FILE as calls arrive, keeping no text in memory. JsonBegin
 * opens the outer object. Each value or container call first runs Separator to place the comma,
 * newline, indentation and key. Each Begin needs a matching End, and JsonEnd closes the outer
 * object. The per-depth first and inArray flags carry the only state between calls.
 */
#include "shell/json_writer.h"

namespace {

void Separator(JsonWriter& w, const char* key) {
    // A comma goes before every value except the first at this depth; Open sets first back to true
    // for each new container.
    if (!w.first[w.depth]) std::fputc(',', w.file);
    w.first[w.depth] = false;
    std::fputc('\n', w.file);
    for (int i = 0; i < w.depth; ++i) std::fputs("  ", w.file);
    // Keys are dropped at an array's depth, so an element passed with a key still comes out bare.
    if (key && !w.inArray[w.depth]) std::fprintf(w.file, "\"%s\": ", key);
}

void Open(JsonWriter& w, const char* key, char c, bool array) {
    Separator(w, key);
    std::fputc(c, w.file);
    // Depth stops at 31 so the first and inArray indexes stay inside their 32 entries.
    if (w.depth < 31) ++w.depth;
    w.first[w.depth] = true;
    w.inArray[w.depth] = array;
}

void Close(JsonWriter& w, char c) {
    // A container that received no values closes on the same line, giving output such as "people":
    // [].
    bool empty = w.first[w.depth];
    if (w.depth > 0) --w.depth;
    if (!empty) {
        std::fputc('\n', w.file);
        for (int i = 0; i < w.depth; ++i) std::fputs("  ", w.file);
    }
    std::fputc(c, w.file);
}

}  // namespace

void JsonBegin(JsonWriter& w, FILE* f) {
    w.file = f;
    w.depth = 0;
    w.first[0] = true;
    w.inArray[0] = false;
    std::fputc('{', f);
    w.depth = 1;
    w.first[1] = true;
    w.inArray[1] = false;
}

void JsonEnd(JsonWriter& w) {
    Close(w, '}');
    std::fputc('\n', w.file);
}

void JsonBeginObject(JsonWriter& w, const char* key) { Open(w, key, '{', false); }
void JsonEndObject(JsonWriter& w) { Close(w, '}'); }
void JsonBeginArray(JsonWriter& w, const char* key) { Open(w, key, '[', true); }
void JsonEndArray(JsonWriter& w) { Close(w, ']'); }

void JsonInt(JsonWriter& w, const char* key, long long value) {
    Separator(w, key);
    std::fprintf(w.file, "%lld", value);
}

void JsonString(JsonWriter& w, const char* key, const char* s) {
    Separator(w, key);
    std::fputc('"', w.file);
    for (; s && *s; ++s) {
        auto c = static_cast<unsigned char>(*s);
        if (c == '"' || c == '\\') std::fprintf(w.file, "\\%c", c);
        else if (c < 0x20) std::fprintf(w.file, "\\u%04x", c);
        else std::fputc(c, w.file);
    }
    std::fputc('"', w.file);
}

void JsonIntArray(JsonWriter& w, const char* key, const int* values, int count) {
    Separator(w, key);
    std::fputc('[', w.file);
    for (int i = 0; i < count; ++i) std::fprintf(w.file, i ? ", %d" : "%d", values[i]);
    std::fputc(']', w.file);
}

void JsonByteArray(JsonWriter& w, const char* key, const uint8_t* values, int count) {
    Separator(w, key);
    std::fputc('[', w.file);
    for (int i = 0; i < count; ++i) std::fprintf(w.file, i ? ", %d" : "%d", values[i]);
    std::fputc(']', w.file);
}
