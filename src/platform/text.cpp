/*
 * Converts text between UTF-8 and Shift_JIS through the glyph table from font_data. FindGlyph
 * binary-searches that table by codepoint, so the table must be sorted by codepoint. FindBySjis
 * uses a 65536-entry index built on its first call. NextCodepoint decodes one UTF-8 sequence and
 * moves the caller's pointer past it, and both conversions build on it. Characters not in the
 * table become '?', and output is NUL-terminated and cut only at whole characters.
 */
#include "platform/text.h"

#include "platform/font_data.h"

namespace {

// ASCII and the halfwidth katakana block U+FF61 to U+FF9F take one Shift_JIS byte. SjisLength
// counts every other character as two.
bool IsHalfWidth(uint32_t cp) { return cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F); }

// Shift_JIS -> glyph index, built on first use from the sorted table.
const GlyphRecord* FindBySjis(uint16_t code) {
    static int index[65536];
    static bool built = false;
    if (!built) {
        for (int& i : index) i = -1;
        // The table is walked backwards so that, when several glyphs share a Shift_JIS code, the
        // lowest index wins.
        for (int i = kGlyphCount - 1; i >= 0; --i) index[kGlyphs[i].sjis] = i;
        built = true;
    }
    int i = index[code];
    return i < 0 ? nullptr : &kGlyphs[i];
}

}  // namespace

uint32_t NextCodepoint(const char*& p) {
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    uint32_t c = s[0];
    // For example, C3 A9 gives (0x03 << 6) | 0x29 = U+00E9. An invalid lead byte consumes one byte
    // and yields U+FFFD.
    int extra = 0;
    if (c < 0x80) {
        extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
        c &= 0x1F;
        extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
        c &= 0x0F;
        extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
        c &= 0x07;
        extra = 3;
    } else {
        ++p;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            // Bytes up to the bad one are consumed. The bad byte itself is left to start the next
            // sequence.
            p += i;
            return 0xFFFD;
        }
        c = (c << 6) | (s[i] & 0x3F);
    }
    p += extra + 1;
    return c;
}

const GlyphRecord* FindGlyph(uint32_t codepoint) {
    int lo = 0, hi = kGlyphCount - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (kGlyphs[mid].codepoint == codepoint) return &kGlyphs[mid];
        if (kGlyphs[mid].codepoint < codepoint) lo = mid + 1;
        else hi = mid - 1;
    }
    return nullptr;
}

int SjisLength(const char* utf8) {
    int n = 0;
    while (*utf8) n += IsHalfWidth(NextCodepoint(utf8)) ? 1 : 2;
    return n;
}

int Utf8ToSjis(const char* utf8, char* out, int capacity) {
    int n = 0;
    while (*utf8) {
        uint32_t cp = NextCodepoint(utf8);
        const GlyphRecord* g = FindGlyph(cp);
        uint16_t code = g ? g->sjis : '?';
        int len = code > 0xFF ? 2 : 1;
        // One byte is kept for the terminator. A two-byte character that does not fit ends the
        // conversion, and with capacity 0 nothing is written.
        if (n + len > capacity - 1) break;
        if (len == 2) out[n++] = static_cast<char>(code >> 8);
        out[n++] = static_cast<char>(code & 0xFF);
    }
    if (capacity > 0) out[n] = '\0';
    return n;
}

int SjisToUtf8(const char* sjis, int length, char* out, int capacity) {
    int n = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(sjis);
    for (int i = 0; i < length && s[i] != 0;) {
        uint16_t code = s[i];
        bool lead = (code >= 0x81 && code <= 0x9F) || (code >= 0xE0 && code <= 0xFC);
        // A lead byte that is the last byte of the input is looked up alone.
        if (lead && i + 1 < length) {
            code = static_cast<uint16_t>((code << 8) | s[i + 1]);
            i += 2;
        } else {
            i += 1;
        }
        const GlyphRecord* g = FindBySjis(code);
        uint32_t cp = g ? g->codepoint : '?';
        char buf[4];
        int len;
        if (cp < 0x80) {
            buf[0] = static_cast<char>(cp);
            len = 1;
        } else if (cp < 0x800) {
            buf[0] = static_cast<char>(0xC0 | (cp >> 6));
            buf[1] = static_cast<char>(0x80 | (cp & 0x3F));
            len = 2;
        } else {
            buf[0] = static_cast<char>(0xE0 | (cp >> 12));
            buf[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            buf[2] = static_cast<char>(0x80 | (cp & 0x3F));
            len = 3;
        }
        // The same rule applies here: one byte is reserved for the NUL, and a character that does
        // not fit ends the conversion.
        if (n + len > capacity - 1) break;
        for (int k = 0; k < len; ++k) out[n++] = buf[k];
    }
    if (capacity > 0) out[n] = '\0';
    return n;
}
