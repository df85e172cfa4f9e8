#pragma once
#include <cstdint>
#include <cstdio>

// A small streaming JSON writer for the state dump. Keys are ignored inside
// arrays; pass nullptr there.
struct JsonWriter {
    FILE* file;
    int depth;
    bool first[32];
    bool inArray[32];
};

void JsonBegin(JsonWriter& w, FILE* f);
void JsonEnd(JsonWriter& w);
void JsonBeginObject(JsonWriter& w, const char* key);
void JsonEndObject(JsonWriter& w);
void JsonBeginArray(JsonWriter& w, const char* key);
void JsonEndArray(JsonWriter& w);
void JsonInt(JsonWriter& w, const char* key, long long value);
void JsonString(JsonWriter& w, const char* key, const char* utf8);
void JsonIntArray(JsonWriter& w, const char* key, const int* values, int count);
void JsonByteArray(JsonWriter& w, const char* key, const uint8_t* values, int count);
