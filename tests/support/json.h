/*
 * Parses the JSON text the tests read back into a Json tree. ParseJson moves a char pointer passed
 * by reference; each call takes one value plus the whitespace before it, and recurses for members
 * and elements. Lookups never fail: a missing key or an index out of range returns a shared empty
 * Json whose number reads 0, so a chain like st["a"]["b"] just ends in 0.
 */
#pragma once
// A tiny JSON reader for the state dump and the other files the tests read
// back: enough for objects, arrays, strings and integers.
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

struct Json {
    enum Kind { Null, Number, String, Array, Object } kind = Null;
    long long number = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> fields;

    // A linear scan, so with duplicate keys the first one wins.
    const Json& operator[](const char* key) const {
        static const Json none;
        for (const auto& f : fields)
            if (f.first == key) return f.second;
        return none;
    }
    const Json& operator[](int i) const {
        static const Json none;
        return i >= 0 && i < static_cast<int>(items.size()) ? items[i] : none;
    }
    // Meaningful only on a Number; other kinds read 0.
    long long operator*() const { return number; }
    int size() const { return static_cast<int>(items.size()); }
    // Parsed values never get kind Null, so this is true only for the empty default that a failed
    // lookup returns.
    bool missing() const { return kind == Null; }
};

inline void SkipSpace(const char*& p) {
    while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') ++p;
}

inline Json ParseJson(const char*& p) {
    Json j;
    SkipSpace(p);
    if (*p == '{') {
        j.kind = Json::Object;
        ++p;
        SkipSpace(p);
        while (*p && *p != '}') {
            Json key = ParseJson(p);
            SkipSpace(p);
            if (*p == ':') ++p;
            j.fields.emplace_back(key.text, ParseJson(p));
            SkipSpace(p);
            if (*p == ',') ++p;
            SkipSpace(p);
        }
        if (*p) ++p;
    } else if (*p == '[') {
        j.kind = Json::Array;
        ++p;
        SkipSpace(p);
        while (*p && *p != ']') {
            j.items.push_back(ParseJson(p));
            SkipSpace(p);
            if (*p == ',') ++p;
            SkipSpace(p);
        }
        if (*p) ++p;
    } else if (*p == '"') {
        j.kind = Json::String;
        ++p;
        while (*p && *p != '"') {
            // The backslash is dropped and the next character kept as it is, so \" does not end
            // the string.
            if (*p == '\\' && p[1]) ++p;
            j.text += *p++;
        }
        if (*p) ++p;
    } else {
        j.kind = Json::Number;
        char* end = nullptr;
        // For true, false or null, strtoll takes nothing and gives 0, and the loop below skips
        // their letters.
        j.number = std::strtoll(p, &end, 10);
        p = end;
        while (*p && *p != ',' && *p != '}' && *p != ']') ++p;  // true/false/null
    }
    return j;
}

inline Json ParseJson(const std::string& text) {
    const char* p = text.c_str();
    return ParseJson(p);
}

// A dumped number against the named step or kind it stands for.
template <class E>
requires(std::is_enum_v<E> && !std::is_convertible_v<E, long long>) bool operator==(long long number, E named) {
    // Only scoped enums reach here; the requires clause leaves unscoped ones to the built-in
    // comparison.
    return number == static_cast<long long>(named);
}
