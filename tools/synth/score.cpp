// Parser of the score text format (see content/music/README.md).
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace synth {

// Walks the tempo map of (start tick, bpm) entries, which must be sorted by tick. Each segment
// adds its ticks / 480 beats at 60/bpm seconds each. With map {(0,120),(960,60)}, tick 1440 gives
// 1 s + 1 s = 2 s. Ticks before the first entry's start add nothing.
double Score::seconds(int64_t tick) const
{
    double t = 0;
    for (size_t i = 0; i < tempoMap.size(); ++i) {
        int64_t from = tempoMap[i].first;
        if (tick <= from) break;
        int64_t to = (i + 1 < tempoMap.size()) ? std::min(tick, tempoMap[i + 1].first) : tick;
        t += double(to - from) / 480.0 * 60.0 / tempoMap[i].second;
    }
    return t;
}

namespace {

// parseScore catches only this type, and fail raises it for every format error.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& msg) { throw ParseError(msg); }

// One kept line after comment stripping and trimming, with its file and 1-based line number for
// error messages.
struct SourceLine {
    std::string text;
    std::string file;
    int number;
};

// A kit key's sound: instrument index, a fixed pitch (default 60) and a velocity scale (default
// 1).
struct KitEntry {
    int instrument = 0;
    int pitch = 60;
    double velocity = 1.0;
};

// Per-voice cursor while parsing. It holds the tick for the next event, the octave, the default
// length, velocity and gate (both in percent), the transpose, the instrument index (-1 until @
// picks one) and the pan.
struct Voice {
    std::string name;
    int64_t tick = 0;
    int octave = 4;
    int64_t defaultLength = 480;
    int velocity = 100;
    int gate = 100;
    int transpose = 0;
    int instrument = -1;
    bool hasPan = false;
    double pan = 0;
    // Points into Parser::kits. Map nodes keep their addresses when other kits are added, so the
    // pointer stays usable.
    const std::map<char, KitEntry>* kit = nullptr;
    // Set when the voice has lines in the current section; sync checks only touched voices.
    bool touched = false;
    // Position in score.voiceNames, copied into each note's voice field.
    int index = 0;
};

bool isIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Strips spaces, tabs and carriage returns at both ends; a blank string gives empty.
std::string trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> splitWords(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The whole string must parse: '1.5' is accepted, while '1.5x' and the empty string fail.
double toNumber(const std::string& s)
{
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0') fail("not a number: '" + s + "'");
    return v;
}

// Splits on ':' and parses every field, so '50:0.8' gives {50, 0.8} and '1::2' fails on its empty
// field.
std::vector<double> toNumbers(const std::string& s)
{
    std::vector<double> out;
    size_t start = 0;
    while (true) {
        size_t colon = s.find(':', start);
        out.push_back(toNumber(s.substr(start, colon - start)));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return out;
}

// Semitone offsets above the root for each quality suffix after the root letter; the empty suffix
// is a major triad. Unknown suffixes fail.
std::vector<int> chordIntervals(const std::string& q)
{
    static const std::map<std::string, std::vector<int>> table = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"M7", {0, 4, 7, 11}},     {"m7", {0, 3, 7, 10}},
        {"dim", {0, 3, 6}},       {"dim7", {0, 3, 6, 9}},    {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},       {"+", {0, 4, 8}},          {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},      {"7sus4", {0, 5, 7, 10}},  {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},     {"add9", {0, 4, 7, 14}},   {"madd9", {0, 3, 7, 14}},
        {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}},
        {"5", {0, 7}},            {"mmaj7", {0, 3, 7, 11}},  {"7b9", {0, 4, 7, 10, 13}},
    };
    auto it = table.find(q);
    if (it == table.end()) fail("unknown chord quality '" + q + "'");
    return it->second;
}

// Reads an upper-case root letter and any run of '#' or 'b', advancing i, and returns 0…11 with C
// = 0. For example, 'Bb' gives 10 and 'Cb' gives -1, which wraps to 11.
int pitchClass(const std::string& s, size_t& i)
{
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (i >= s.size() || s[i] < 'A' || s[i] > 'G') fail("chord root expected in '" + s + "'");
    int pc = base[s[i] - 'A'];
    ++i;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
        pc += (s[i] == '#') ? 1 : -1;
        ++i;
    }
    return (pc % 12 + 12) % 12;
}

// Appends to the Score it is given. parseFile loads every line (following includes), dispatches
// each one, then runs a final sync and resolve. Voices advance independently in ticks; '==' lines
// and the end of the file bring touched voices to one tick.
class Parser {
public:
    explicit Parser(Score& s) : score(s) {}

    void parseFile(const std::string& path)
    {
        std::vector<SourceLine> lines;
        load(path, lines, 0);
        for (const SourceLine& l : lines) {
            where = l.file + ":" + std::to_string(l.number);
            line(l.text, l.file);
        }
        where = path + ": at the end";
        // The final sync fixes endTick, which is the loop length. resolve must run last because
        // chord tones need every chord and note.
        sync(true);
        score.endTick = syncTick;
        resolve();
    }

    std::string where;

private:
    Score& score;
    // Instrument name to index in score.instruments; notes and kits store the index.
    std::map<std::string, int> instIndex;
    std::map<std::string, std::map<char, KitEntry>> kits;
    // def bodies by name, appended to when the same name is defined again.
    std::map<std::string, std::string> macros;
    std::vector<Voice> voices;
    // The tick cursor for chords: lines, synced like a voice once chordsUsed is set.
    Voice chordVoice;
    bool chordsUsed = false;
    int64_t syncTick = 0;
    // Bar length in ticks from meter, used for bar checks and for splitting chord bars; the
    // default is one whole note.
    int64_t barTicks = kTicksPerWhole;

    // Reads a file into out, inlining include lines in place, recursively and relative to the
    // including file's directory. Nesting deeper than 8 levels fails. A ';' starts a comment
    // anywhere on a line, a leading '#' drops the whole line, and blank lines are dropped.
    void load(const std::string& path, std::vector<SourceLine>& out, int depth)
    {
        if (depth > 8) fail("includes nested too deeply at " + path);
        std::ifstream in(path);
        if (!in) fail("cannot open " + path);
        std::string dir;
        size_t slash = path.find_last_of('/');
        if (slash != std::string::npos) dir = path.substr(0, slash + 1);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            size_t semi = text.find(';');
            if (semi != std::string::npos) text.erase(semi);
            text = trim(text);
            if (text.empty() || text[0] == '#') continue;
            if (text.rfind("include ", 0) == 0) {
                load(dir + trim(text.substr(8)), out, depth + 1);
                continue;
            }
            out.push_back({text, path, number});
        }
    }

    void line(const std::string& text, const std::string&)
    {
        if (text.rfind("==", 0) == 0) {
            sync(false);
            return;
        }
        std::vector<std::string> w = splitWords(text);
        const std::string& head = w[0];
        // A first word ending in ':' marks a chords line or a voice line; everything else is a
        // directive.
        if (head.back() == ':') {
            std::string name = head.substr(0, head.size() - 1);
            std::string body = trim(text.substr(text.find(':') + 1));
            if (name == "chords")
                chordLine(body);
            else
                voiceLine(name, body);
            return;
        }
        std::string rest = trim(text.substr(head.size()));
        if (head == "title") return;
        if (head == "tempo") {
            if (w.size() != 2) fail("tempo N");
            // Replaces the tempo of the map's first entry; later changes come from t inside voice
            // lines.
            score.tempoMap[0].second = toNumber(w[1]);
        } else if (head == "meter") {
            if (w.size() != 2 || w[1].find('/') == std::string::npos) fail("meter N/D");
            int n = std::atoi(w[1].c_str());
            int d = std::atoi(w[1].c_str() + w[1].find('/') + 1);
            if (n <= 0 || d <= 0 || (n * kTicksPerWhole) % d) fail("bad meter");
            // meter N/D makes a bar N/D of a whole note. The division must come out even, or the
            // meter fails.
            barTicks = n * kTicksPerWhole / d;
        } else if (head == "loop") {
            if (w.size() != 2 || (w[1] != "yes" && w[1] != "no")) fail("loop yes|no");
            score.loop = w[1] == "yes";
        } else if (head == "transpose") {
            if (w.size() != 2) fail("transpose SEMITONES");
            // Stored only here; resolve applies it to every non-drum note.
            score.transpose = int(toNumber(w[1]));
        } else if (head == "tail") {
            if (w.size() != 2) fail("tail SECONDS");
            score.tail = toNumber(w[1]);
        } else if (head == "level") {
            if (w.size() != 3 || (w[1] != "rms" && w[1] != "peak")) fail("level rms|peak DB");
            score.levelIsPeak = w[1] == "peak";
            score.levelDb = toNumber(w[2]);
        } else if (head == "echo" || head == "reverb") {
            for (size_t i = 1; i < w.size(); ++i) effectParam(head, w[i]);
        } else if (head == "inst") {
            instrument(w);
        } else if (head == "kit") {
            kit(w);
        } else if (head == "def") {
            if (w.size() < 2) fail("def NAME text");
            std::string body = trim(rest.substr(w[1].size()));
            std::string& m = macros[w[1]];
            // A repeated def appends with a space, so a long macro can span several lines.
            m += (m.empty() ? "" : " ") + body;
        } else {
            fail("unknown directive '" + head + "'");
        }
    }

    void effectParam(const std::string& which, const std::string& kv)
    {
        size_t eq = kv.find('=');
        if (eq == std::string::npos) fail("key=value expected: " + kv);
        std::string k = kv.substr(0, eq), v = kv.substr(eq + 1);
        if (which == "echo") {
            if (k == "delay") {
                size_t slash = v.find('/');
                if (slash != std::string::npos) {
                    // a note value at the opening tempo, e.g. 3/16
                    double frac = toNumber(v.substr(0, slash)) / toNumber(v.substr(slash + 1));
                    // A delay written as a note value at the opening tempo: 3/16 at 120 bpm is
                    // 0.1875·4 beats · 0.5 s = 0.375 s.
                    score.echo.delay = frac * 4 * 60.0 / score.tempoMap[0].second;
                } else {
                    score.echo.delay = toNumber(v);
                }
            } else if (k == "fb") score.echo.feedback = toNumber(v);
            else if (k == "mix") score.echo.mix = toNumber(v);
            else if (k == "damp") score.echo.damp = toNumber(v);
            else fail("unknown echo setting " + k);
        } else {
            if (k == "room") score.reverb.room = toNumber(v);
            else if (k == "damp") score.reverb.damp = toNumber(v);
            else if (k == "mix") score.reverb.mix = toNumber(v);
            else fail("unknown reverb setting " + k);
        }
    }

    // inst NAME key=value… starts from defaults and applies keys in order. like= copies an
    // existing instrument over everything set before it, so it should come first.
    void instrument(const std::vector<std::string>& w)
    {
        if (w.size() < 2) fail("inst NAME params...");
        Instrument ins;
        for (size_t i = 2; i < w.size(); ++i) {
            size_t eq = w[i].find('=');
            if (eq == std::string::npos) fail("key=value expected: " + w[i]);
            std::string k = w[i].substr(0, eq), v = w[i].substr(eq + 1);
            if (k == "like") {
                auto it = instIndex.find(v);
                if (it == instIndex.end()) fail("unknown instrument " + v);
                // The copy includes the source's name and layer; the name is replaced below.
                ins = score.instruments[it->second];
                continue;
            }
            if (k == "wave") {
                static const std::map<std::string, Wave> waves = {
                    {"pulse", Wave::Pulse}, {"saw", Wave::Saw},   {"tri", Wave::Tri},         {"sine", Wave::Sine},
                    {"noise", Wave::Noise}, {"fm", Wave::FM},     {"crackle", Wave::Crackle},
                };
                auto it = waves.find(v);
                if (it == waves.end()) fail("unknown wave " + v);
                ins.wave = it->second;
                continue;
            }
            if (k == "layer") {
                ins.layer = v;
                continue;
            }
            // Every remaining key takes colon-separated numbers, and need checks how many there
            // are.
            std::vector<double> n = toNumbers(v);
            auto need = [&](size_t lo, size_t hi) {
                if (n.size() < lo || n.size() > hi) fail("wrong number of values for " + k);
            };
            if (k == "duty") { need(1, 1); ins.duty = n[0]; }
            else if (k == "pwm") { need(2, 2); ins.pwmRate = n[0]; ins.pwmDepth = n[1]; }
            else if (k == "unison") { need(1, 1); ins.unison = std::max(1, int(n[0])); }
            else if (k == "detune") { need(1, 1); ins.detune = n[0]; }
            else if (k == "quant") { need(1, 1); ins.quant = int(n[0]); }
            else if (k == "ratio") { need(1, 1); ins.fmRatio = n[0]; }
            else if (k == "mod") { need(1, 1); ins.fmModRatio = n[0]; }
            else if (k == "index") { need(1, 1); ins.fmIndex = n[0]; }
            else if (k == "iend") { need(1, 1); ins.fmIndexEnd = n[0]; }
            else if (k == "itime") { need(1, 1); ins.fmIndexTime = n[0]; }
            else if (k == "fb") { need(1, 1); ins.fmFeedback = n[0]; }
            else if (k == "a") { need(1, 1); ins.attack = n[0]; }
            else if (k == "d") { need(1, 1); ins.decay = n[0]; }
            else if (k == "s") { need(1, 1); ins.sustain = n[0]; }
            else if (k == "r") { need(1, 1); ins.release = n[0]; }
            else if (k == "vol") { need(1, 1); ins.vol = n[0]; }
            else if (k == "pan") { need(1, 1); ins.pan = n[0]; }
            else if (k == "echo") { need(1, 1); ins.echo = n[0]; }
            else if (k == "rev") { need(1, 1); ins.rev = n[0]; }
            else if (k == "lp") { need(1, 1); ins.lowpass = n[0]; }
            else if (k == "bp") { need(1, 1); ins.bandpass = n[0]; }
            else if (k == "res") { need(1, 1); ins.resonance = n[0]; }
            else if (k == "hp") { need(1, 1); ins.highpass = n[0]; }
            else if (k == "fenv") { need(2, 2); ins.fenvOct = n[0]; ins.fenvTime = n[1]; }
            else if (k == "flfo") { need(2, 2); ins.flfoRate = n[0]; ins.flfoOct = n[1]; }
            else if (k == "vib") { need(2, 3); ins.vibRate = n[0]; ins.vibDepth = n[1]; ins.vibDelay = n.size() > 2 ? n[2] : 0; }
            else if (k == "trem") { need(2, 2); ins.tremRate = n[0]; ins.tremDepth = n[1]; }
            else if (k == "sweep") { need(2, 2); ins.sweepSemis = n[0]; ins.sweepTime = n[1]; }
            else if (k == "slide") { need(1, 1); ins.slide = n[0]; }
            else if (k == "tr") { need(1, 1); ins.transpose = int(n[0]); }
            else if (k == "pitched") { need(1, 1); ins.pitchedNoise = n[0] != 0; }
            else if (k == "density") { need(1, 1); ins.density = n[0]; }
            else if (k == "free") { need(1, 1); ins.free = n[0] != 0; }
            else if (k == "xfade") { need(1, 1); ins.xfade = n[0] != 0; }
            else if (k == "human") { need(1, 1); ins.human = n[0]; }
            else fail("unknown instrument setting " + k);
        }
        // Attack and release are floored at 1 ms and 4 ms so the renderer's divisions by them stay
        // finite.
        ins.name = w[1];
        ins.attack = std::max(ins.attack, 0.001);
        ins.release = std::max(ins.release, 0.004);
        auto it = instIndex.find(ins.name);
        if (it != instIndex.end()) {
            score.instruments[it->second] = ins;  // a score may redefine a library instrument
        } else {
            // New names get the next index. A redefinition keeps the old index, so notes and kits
            // already pointing at it pick up the new settings.
            instIndex[ins.name] = int(score.instruments.size());
            score.instruments.push_back(ins);
        }
    }

    // kit NAME KEY=inst[:pitch[:velocity]]: keys are single upper-case letters, and the instrument
    // must already be defined. Redefining a kit name adds entries to it or replaces them.
    void kit(const std::vector<std::string>& w)
    {
        if (w.size() < 3) fail("kit NAME KEY=inst[:pitch[:velocity]] ...");
        std::map<char, KitEntry>& k = kits[w[1]];
        for (size_t i = 2; i < w.size(); ++i) {
            const std::string& e = w[i];
            if (e.size() < 3 || e[1] != '=' || !std::isupper(static_cast<unsigned char>(e[0])))
                fail("kit entries look like K=kick or T=tom:50:0.8, got " + e);
            std::string rest = e.substr(2);
            size_t colon = rest.find(':');
            std::string inst = rest.substr(0, colon);
            auto it = instIndex.find(inst);
            if (it == instIndex.end()) fail("unknown instrument " + inst);
            KitEntry entry;
            entry.instrument = it->second;
            // 'T=tom:50:0.8' gives pitch 50 and velocity 0.8; without a colon the pitch stays 60
            // and the velocity 1.
            if (colon != std::string::npos) {
                std::vector<double> n = toNumbers(rest.substr(colon + 1));
                entry.pitch = int(n[0]);
                if (n.size() > 1) entry.velocity = n[1];
            }
            k[e[0]] = entry;
        }
    }

    // --- timeline --------------------------------------------------------

    Voice& voice(const std::string& name)
    {
        // Finds a voice by name, or creates one at the current section start and registers its
        // name. The returned reference points into voices and is invalidated when another voice is
        // added.
        for (Voice& v : voices)
            if (v.name == name) return v;
        Voice v;
        v.name = name;
        v.index = int(score.voiceNames.size());
        score.voiceNames.push_back(name);
        v.tick = syncTick;
        voices.push_back(v);
        return voices.back();
    }

    // Moves every voice, and the chord cursor once it is used, to the latest tick any of them
    // reached. Touched voices that ended earlier are reported with how many ticks they are short;
    // untouched voices just rest up to that tick. At the end of a one-shot, uneven endings are
    // allowed.
    void sync(bool atEnd)
    {
        int64_t end = syncTick;
        for (const Voice& v : voices) end = std::max(end, v.tick);
        if (chordsUsed) end = std::max(end, chordVoice.tick);
        std::string bad;
        auto check = [&](Voice& v) {
            if (v.touched && v.tick != end)
                bad += " " + v.name + " ends " + std::to_string(end - v.tick) + " ticks early;";
            v.tick = end;
            v.touched = false;
        };
        for (Voice& v : voices) check(v);
        if (chordsUsed) check(chordVoice);
        if (atEnd && !score.loop) bad.clear();  // a one-shot just ends with its longest voice
        if (!bad.empty()) fail(std::string(atEnd ? "voices end unevenly:" : "section sync failed:") + bad +
                               " (section is " + std::to_string(end - syncTick) + " ticks)");
        syncTick = end;
    }

    // For chord lines only: $name becomes the macro text, and [..]n becomes n copies (2 if n is
    // absent), padded with spaces so tokens do not merge; '[C G]3' gives C G three times. ':' has
    // no meaning here.
    std::string expandText(const std::string& text, int depth)
    {
        // textual expansion of $macros and [..]n for chord lines
        if (depth > 32) fail("macros nested too deeply");
        std::string out;
        for (size_t i = 0; i < text.size();) {
            char c = text[i];
            if (c == '$') {
                size_t j = i + 1;
                while (j < text.size() && isIdent(text[j])) ++j;
                auto it = macros.find(text.substr(i + 1, j - i - 1));
                if (it == macros.end()) fail("unknown macro " + text.substr(i, j - i));
                out += " " + expandText(it->second, depth + 1) + " ";
                i = j;
            } else if (c == '[') {
                size_t close = matching(text, i);
                size_t j = close + 1;
                int count = readCount(text, j, 2);
                std::string body = expandText(text.substr(i + 1, close - i - 1), depth + 1);
                for (int r = 0; r < count; ++r) out += " " + body + " ";
                i = j;
            } else {
                out += c;
                ++i;
            }
        }
        return out;
    }

    // Splits the expanded text on '|' into bars, and each bar into equal steps, one per token. In
    // 4/4, 'C . G .' gives each token a quarter bar, with '.' continuing the chord before it. Bars
    // with no tokens take no time.
    void chordLine(const std::string& body)
    {
        chordsUsed = true;
        // Syncs before the first chords line skip the chord cursor, so it is brought up to the
        // section start here.
        if (!chordVoice.touched && chordVoice.tick < syncTick) chordVoice.tick = syncTick;
        chordVoice.name = "chords";
        chordVoice.touched = true;
        std::string text = expandText(body, 0);
        std::vector<std::string> bars;
        std::string cur;
        for (char c : text) {
            if (c == '|') {
                bars.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        bars.push_back(cur);
        for (const std::string& bar : bars) {
            std::vector<std::string> toks = splitWords(bar);
            if (toks.empty()) continue;
            // The bar must divide evenly by the token count; otherwise the line fails.
            if (barTicks % int64_t(toks.size())) fail("bar cannot be split into " + std::to_string(toks.size()));
            int64_t step = barTicks / int64_t(toks.size());
            for (const std::string& t : toks) {
                if (t != ".") {
                    ChordSpan c;
                    c.start = chordVoice.tick;
                    size_t i = 0;
                    c.root = pitchClass(t, i);
                    size_t slash = t.find('/', i);
                    // The quality is the text between the root and an optional '/bass': 'F#m7/C#'
                    // gives root 6, the m7 intervals and bass 1.
                    c.intervals = chordIntervals(t.substr(i, slash == std::string::npos ? std::string::npos : slash - i));
                    c.bass = c.root;
                    if (slash != std::string::npos) {
                        size_t j = slash + 1;
                        c.bass = pitchClass(t, j);
                    }
                    // A chord at the same tick as the previous one replaces it. The cursor only
                    // moves forward, so chords stay sorted by start, which resolve relies on.
                    if (!score.chords.empty() && score.chords.back().start == c.start) score.chords.pop_back();
                    score.chords.push_back(c);
                }
                chordVoice.tick += step;
            }
        }
    }

    void voiceLine(const std::string& name, const std::string& body)
    {
        if (name.empty() || !std::all_of(name.begin(), name.end(), isIdent)) fail("bad voice name '" + name + "'");
        Voice& v = voice(name);
        v.touched = true;
        run(v, body, 0);
    }

    // Returns the index of the ']' that closes the '[' at open, counting nesting; fails if there
    // is none.
    static size_t matching(const std::string& t, size_t open)
    {
        int depth = 0;
        for (size_t i = open; i < t.size(); ++i) {
            if (t[i] == '[') ++depth;
            if (t[i] == ']' && --depth == 0) return i;
        }
        fail("unclosed [");
    }

    // Reads digits at i as a count, advancing past them; with no digits it returns fallback.
    static int readCount(const std::string& t, size_t& i, int fallback)
    {
        size_t start = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
        return i > start ? std::atoi(t.substr(start, i - start).c_str()) : fallback;
    }

    // An optional sign followed by at least one digit.
    static int readSigned(const std::string& t, size_t& i)
    {
        bool neg = false;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
        size_t start = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
        if (i == start) fail("number expected");
        int v = std::atoi(t.substr(start, i - start).c_str());
        return neg ? -v : v;
    }

    static void skipSpace(const std::string& t, size_t& i)
    {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    }

    // A length is a divisor of a whole note: '8' gives kTicksPerWhole/8, and no digits give
    // fallback. Each dot adds half of the previous addition, so '4.' is 1.5 quarters and '4..' is
    // 1.75.
    static int64_t readLength(const std::string& t, size_t& i, int64_t fallback, bool dots)
    {
        size_t start = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
        int64_t ticks = fallback;
        if (i > start) {
            int n = std::atoi(t.substr(start, i - start).c_str());
            if (n <= 0 || kTicksPerWhole % n) fail("note length " + std::to_string(n) + " does not divide a whole note");
            ticks = kTicksPerWhole / n;
        }
        int64_t add = ticks;
        while (dots && i < t.size() && t[i] == '.') {
            add /= 2;
            ticks += add;
            ++i;
        }
        return ticks;
    }

    // a length followed by any ^ ties
    static int64_t readTiedLength(const std::string& t, size_t& i, int64_t fallback, bool dots)
    {
        int64_t len = readLength(t, i, fallback, dots);
        while (true) {
            size_t j = i;
            skipSpace(t, j);
            if (j < t.size() && t[j] == '^') {
                i = j + 1;
                len += readLength(t, i, fallback, dots);
            } else {
                break;
            }
        }
        return len;
    }

    // A trailing '&' (spaces allowed before it) makes the note sound its full length, ignoring the
    // q gate.
    static bool readLegato(const std::string& t, size_t& i)
    {
        size_t j = i;
        skipSpace(t, j);
        if (j < t.size() && t[j] == '&') {
            i = j + 1;
            return true;
        }
        return false;
    }

    static int noteSemitone(char c)
    {
        static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        return base[c - 'a'];
    }

    // '+' and '#' raise by a semitone and '-' lowers, with any number in a row: 'c++' is two up.
    static int readAccidentals(const std::string& t, size_t& i)
    {
        int acc = 0;
        while (i < t.size() && (t[i] == '+' || t[i] == '#' || t[i] == '-')) acc += (t[i++] == '-') ? -1 : 1;
        return acc;
    }

    // Builds a note at the voice's tick from its current state; it fails if no instrument was
    // chosen. The sounded length is length·gate/100, but at least 1 tick, so gate 80 on 480 ticks
    // gives 384. Legato keeps the full length.
    Note makeNote(const Voice& v, int64_t length, bool legato)
    {
        if (v.instrument < 0) fail("voice " + v.name + " plays before choosing an instrument with @name");
        Note n;
        n.start = v.tick;
        n.length = legato ? length : std::max<int64_t>(1, length * v.gate / 100);
        n.velocity = v.velocity / 100.0;
        n.hasPan = v.hasPan;
        n.pan = v.pan;
        n.instrument = v.instrument;
        n.voice = v.index;
        n.free = score.instruments[v.instrument].free;
        n.chordBase = 12 * (v.octave + 1);
        return n;
    }

    // one tone inside a chord {..} or standing alone; returns false if t[i] is not a tone
    bool readTone(Voice& v, const std::string& t, size_t& i, Note& n, int octave)
    {
        char c = t[i];
        if (c >= 'a' && c <= 'g') {
            ++i;
            int semi = noteSemitone(c) + readAccidentals(t, i);
            n.kind = ToneKind::Plain;
            n.pitch = 12 * (octave + 1) + semi + v.transpose;
            return true;
        }
        if (c == '*') {
            ++i;
            if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) fail("chord-tone digit expected after *");
            n.kind = ToneKind::ChordTone;
            n.chordIndex = t[i++] - '0';
            n.chordBase = 12 * (octave + 1);
            return true;
        }
        if (c == 'B' || c == 'P' || c == 'O') {
            ++i;
            n.kind = c == 'B' ? ToneKind::Bass : c == 'P' ? ToneKind::Fifth : ToneKind::BassOctave;
            n.chordBase = 12 * (octave + 1);
            return true;
        }
        return false;
    }

    // Interprets a voice body, appending notes and advancing v.tick. Repeats and macros recurse
    // with depth + 1, up to 32 levels.
    void run(Voice& v, const std::string& t, int depth)
    {
        if (depth > 32) fail("macros or repeats nested too deeply");
        size_t i = 0;
        while (i < t.size()) {
            char c = t[i];
            if (c == ' ' || c == '\t') {
                ++i;
                continue;
            }
            if (c == '[') {
                size_t close = matching(t, i);
                size_t j = close + 1;
                int count = readCount(t, j, 2);
                std::string body = t.substr(i + 1, close - i - 1);
                // a ':' at this level marks the part skipped on the last pass
                size_t split = std::string::npos;
                int d = 0;
                for (size_t k = 0; k < body.size(); ++k) {
                    if (body[k] == '[') ++d;
                    if (body[k] == ']') --d;
                    if (body[k] == ':' && d == 0) {
                        split = k;
                        break;
                    }
                }
                std::string pre = body.substr(0, split);
                std::string post = split == std::string::npos ? "" : body.substr(split + 1);
                // [A:B]3 plays A B A B A, skipping the part after ':' on the last pass; without a
                // number the count is 2.
                for (int r = 0; r < count; ++r) {
                    run(v, pre, depth + 1);
                    if (r + 1 < count) run(v, post, depth + 1);
                }
                i = j;
                continue;
            }
            if (c == '$') {
                size_t j = i + 1;
                while (j < t.size() && isIdent(t[j])) ++j;
                std::string name = t.substr(i + 1, j - i - 1);
                auto it = macros.find(name);
                if (it == macros.end()) fail("unknown macro $" + name);
                run(v, it->second, depth + 1);
                i = j;
                continue;
            }
            if (c == '|') {
                ++i;
                // Bar lines are counted from the current section's start, and the check takes no
                // time.
                int64_t off = (v.tick - syncTick) % barTicks;
                if (off) fail("bar check failed in voice " + v.name + ": " + std::to_string(off) + " ticks past the bar line (bar " +
                              std::to_string((v.tick - syncTick) / barTicks + 1) + " of the section)");
                continue;
            }
            if (c == '%') {
                size_t j = i + 1;
                while (j < t.size() && isIdent(t[j])) ++j;
                std::string name = t.substr(i + 1, j - i - 1);
                // A bare '%' leaves drum mode, while %name selects a kit.
                if (name.empty()) {
                    v.kit = nullptr;
                } else {
                    auto it = kits.find(name);
                    if (it == kits.end()) fail("unknown kit " + name);
                    v.kit = &it->second;
                }
                i = j;
                continue;
            }
            if (v.kit) {
                // drum line: capitals are kit keys, '.' rests a step, lower case stays commands
                if (c == '.') {
                    ++i;
                    // In a drum line, '.' rests one default length.
                    v.tick += v.defaultLength;
                    continue;
                }
                if (std::isupper(static_cast<unsigned char>(c))) {
                    auto it = v.kit->find(c);
                    if (it == v.kit->end()) fail(std::string("key ") + c + " is not in the kit");
                    ++i;
                    // Drum hits take lengths without dots and are always free. They use the kit
                    // entry's pitch and instrument, and scale its velocity by the voice velocity;
                    // resolve does not transpose them.
                    int64_t len = readLength(t, i, v.defaultLength, false);
                    Note n;
                    n.start = v.tick;
                    n.length = len;
                    n.pitch = it->second.pitch;
                    n.velocity = v.velocity / 100.0 * it->second.velocity;
                    n.hasPan = v.hasPan;
                    n.pan = v.pan;
                    n.instrument = it->second.instrument;
                    n.voice = v.index;
                    n.drum = true;
                    n.free = true;
                    score.notes.push_back(n);
                    v.tick += len;
                    continue;
                }
                if ((c >= 'a' && c <= 'g') || c == '*' || c == '{') fail("notes cannot be played in a drum line; leave it with %");
            }
            switch (c) {
            case 'a': case 'b': case 'c': case 'd': case 'e': case 'f': case 'g':
            case '*': case 'B': case 'P': case 'O': {
                // The zero-length note only collects the tone, and it fails early if no instrument
                // is set. The real note is built once the tied length and '&' are known.
                Note n = makeNote(v, 0, false);
                readTone(v, t, i, n, v.octave);
                int64_t len = readTiedLength(t, i, v.defaultLength, true);
                bool legato = readLegato(t, i);
                Note full = makeNote(v, len, legato);
                full.kind = n.kind;
                full.pitch = n.pitch;
                full.chordIndex = n.chordIndex;
                full.chordBase = n.chordBase;
                score.notes.push_back(full);
                v.tick += len;
                break;
            }
            case '{': {
                ++i;
                // '<' and '>' inside {..} shift the octave only for the following tones of this
                // chord. All tones share the length after '}', and the voice advances once.
                int octave = v.octave;
                std::vector<Note> tones;
                while (i < t.size() && t[i] != '}') {
                    if (t[i] == ' ') { ++i; continue; }
                    if (t[i] == '<') { --octave; ++i; continue; }
                    if (t[i] == '>') { ++octave; ++i; continue; }
                    Note n;
                    if (!readTone(v, t, i, n, octave)) fail(std::string("unexpected '") + t[i] + "' in a chord");
                    tones.push_back(n);
                }
                if (i >= t.size()) fail("unclosed {");
                ++i;
                int64_t len = readTiedLength(t, i, v.defaultLength, true);
                bool legato = readLegato(t, i);
                for (const Note& tone : tones) {
                    Note full = makeNote(v, len, legato);
                    full.kind = tone.kind;
                    full.pitch = tone.pitch;
                    full.chordIndex = tone.chordIndex;
                    full.chordBase = tone.chordBase;
                    score.notes.push_back(full);
                }
                v.tick += len;
                break;
            }
            case 'r':
                ++i;
                v.tick += readTiedLength(t, i, v.defaultLength, true);
                break;
            case 'o':
                ++i;
                // o sets the octave absolutely and accepts a sign.
                v.octave = readSigned(t, i);
                break;
            case '<':
                ++i;
                --v.octave;
                break;
            case '>':
                ++i;
                ++v.octave;
                break;
            case 'l': {
                ++i;
                if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) fail("l needs a length");
                // l requires digits and accepts dots; it sets the length used when a note gives
                // none.
                v.defaultLength = readLength(t, i, 480, true);
                break;
            }
            case 'v':
                ++i;
                v.velocity = readSigned(t, i);
                break;
            case 'q':
                ++i;
                // q gate is clamped to 1…100 percent.
                v.gate = std::clamp(readSigned(t, i), 1, 100);
                break;
            case 'k':
                ++i;
                v.transpose = readSigned(t, i);
                break;
            case 'p':
                ++i;
                v.hasPan = true;
                // p maps -100…100 to -1…1 and overrides the instrument's pan for later notes.
                v.pan = std::clamp(readSigned(t, i), -100, 100) / 100.0;
                break;
            case 't': {
                ++i;
                size_t j = i;
                while (j < t.size() && (std::isdigit(static_cast<unsigned char>(t[j])) || t[j] == '.')) ++j;
                double bpm = toNumber(t.substr(i, j - i));
                i = j;
                auto& tm = score.tempoMap;
                // A tempo change at this voice's tick goes in the shared map, replacing one
                // already at that tick; inserting before the first later entry keeps the map
                // sorted.
                auto it = std::find_if(tm.begin(), tm.end(), [&](auto& e) { return e.first >= v.tick; });
                if (it != tm.end() && it->first == v.tick)
                    it->second = bpm;
                else
                    tm.insert(it, {v.tick, bpm});
                break;
            }
            case '@': {
                size_t j = i + 1;
                while (j < t.size() && isIdent(t[j])) ++j;
                std::string name = t.substr(i + 1, j - i - 1);
                auto it = instIndex.find(name);
                if (it == instIndex.end()) fail("unknown instrument @" + name);
                // Selects the instrument by its current index for the following notes.
                v.instrument = it->second;
                i = j;
                break;
            }
            default:
                fail(std::string("unexpected '") + c + "' in voice " + v.name);
            }
        }
    }

    // Checks layer names and splits chord-relative notes at chord changes. It then gives every
    // note its final pitch with the score transpose, and sorts the tempo map for seconds().
    void resolve()
    {
        for (const Instrument& ins : score.instruments)
            if (!ins.layer.empty() && !instIndex.count(ins.layer)) fail("instrument " + ins.name + " layers unknown " + ins.layer);
        // A chord tone held across a chord change follows the change, as a pad player would.
        std::vector<Note> split;
        for (const Note& n : score.notes) {
            if (n.kind == ToneKind::Plain) {
                split.push_back(n);
                continue;
            }
            Note part = n;
            for (size_t ci = 1; ci < score.chords.size(); ++ci) {
                const ChordSpan& c = score.chords[ci];
                const ChordSpan& before = score.chords[ci - 1];
                // Only chord starts strictly inside the note split it, and a chord identical to
                // the one before does not. A note at 0 lasting 960, with C at 0 and F at 480,
                // becomes 0–480 and 480–960.
                if (c.start <= part.start || c.start >= part.start + part.length) continue;
                if (c.root == before.root && c.bass == before.bass && c.intervals == before.intervals) continue;
                Note head = part;
                head.length = c.start - part.start;
                split.push_back(head);
                part.length -= head.length;
                part.start = c.start;
            }
            split.push_back(part);
        }
        score.notes.swap(split);

        for (Note& n : score.notes) {
            if (!n.drum) n.pitch += score.transpose;  // chord tones below are resolved untransposed, then shifted
            if (n.kind == ToneKind::Plain) continue;
            // upper_bound finds the first chord starting after the note, so the one before it is
            // the chord in force at the note's start.
            auto it = std::upper_bound(score.chords.begin(), score.chords.end(), n.start,
                                       [](int64_t tick, const ChordSpan& c) { return tick < c.start; });
            if (it == score.chords.begin()) fail("a chord tone plays at tick " + std::to_string(n.start) + " before any chord");
            const ChordSpan& c = *(it - 1);
            // Places a pitch class at or above chordBase, within one octave: with base 60, class 7
            // gives 67 and class 0 gives 60.
            auto place = [&](int pc) { return n.chordBase + ((pc - n.chordBase) % 12 + 12) % 12; };
            switch (n.kind) {
            case ToneKind::ChordTone: {
                std::vector<int> p;
                for (int iv : c.intervals) p.push_back(place(c.root + iv));
                std::sort(p.begin(), p.end());
                p.erase(std::unique(p.begin(), p.end()), p.end());
                int k = n.chordIndex;
                // *N counts up through the chord's distinct placed pitches and on into higher
                // octaves. For C major at base 60, p = {60, 64, 67}, so *2 = 67 and *4 = 64 + 12 =
                // 76.
                n.pitch = p[size_t(k) % p.size()] + 12 * int(size_t(k) / p.size());
                break;
            }
            case ToneKind::Bass: n.pitch = place(c.bass); break;
            // P is a fifth above the placed root, and O is the placed bass an octave up.
            case ToneKind::Fifth: n.pitch = place(c.root) + 7; break;
            case ToneKind::BassOctave: n.pitch = place(c.bass) + 12; break;
            default: break;
            }
            n.pitch += score.transpose;
            n.kind = ToneKind::Plain;
        }
        std::sort(score.tempoMap.begin(), score.tempoMap.end());
    }
};

}  // namespace

// Resets out and parses path into it. On a ParseError it returns false with the message prefixed
// by the line being read, or by path if no line was reached yet. Other exceptions are not caught
// here.
bool parseScore(const std::string& path, Score& out, std::string& error)
{
    out = Score();
    out.path = path;
    Parser p(out);
    try {
        p.parseFile(path);
    } catch (const ParseError& e) {
        error = (p.where.empty() ? path : p.where) + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace synth
