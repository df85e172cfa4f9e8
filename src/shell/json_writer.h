#pragma once
#include <cstdint>
#include <cstdio>
#include <type_traits>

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

// A named kind or step prints as the number it stands for.
template <class E>
requires std::is_enum_v<E>
void JsonInt(JsonWriter& w, const char* key, E value) { JsonInt(w, key, static_cast<long long>(value)); }
template <class E, int N>
requires std::is_enum_v<E>
void JsonIntArray(JsonWriter& w, const char* key, const E (&values)[N]) {
    int numbers[N];
    for (int i = 0; i < N; ++i) numbers[i] = static_cast<int>(values[i]);
    JsonIntArray(w, key, numbers, N);
}
