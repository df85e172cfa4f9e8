// The walkthrough: plays the route from the title with the autopilot, in
// process, through the same frame loop as the program; saves, quits and
// continues at every chapter; checks the story as it goes; writes the input
// it played for the headless runner, and can replay that to prove the two
// agree.
//
//   tamberlo_walk [--route FILE] [--pacing FILE] [--data-dir DIR] [--out DIR]
//                 [--exe FILE] [--chapter N] [--until N] [--replay]
//                 [--capture DIR] [--capture-every K]
//
// The chapter table also tells the pacing: battles fought to grind, and the
// time a person would take (the game clock outside battles, plus 10 s for
// every battle fought or fled). Played from the title to the first ending,
// the route must keep within its bounds in the pacing file.
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/app.h"
#include "core/game_state.h"
#include "core/party.h"
#include "core/rng.h"
#include "shell/headless.h"
#include "data/items.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "walk/atlas.h"
#include "walk/bot.h"
#include "walk/route.h"

namespace walk {
namespace {

// Frames a goal may take before the run calls it stuck for good.
constexpr int kGoalFrames = 150000;
constexpr int kGrindFrames = 1500000;
// Frames the store may stay exactly the same while keys are pressed.
constexpr int kStuckFrames = 900;
// The most frames in a row the game may stay in a battle (battleStep not zero) before RunGoal
// reports it as never ending.
constexpr int kBattleFrames = 6000;
// Frames the state signature may stay unchanged while the bot presses nothing before the run is
// called idle.
constexpr int kIdleFrames = 5000;
// Longer sessions leave the failure's pictures to the replay script.
constexpr int kCaptureReplayFrames = 300000;

// Command-line settings; the defaults come from build-time macros for the source, data and
// executable paths.
struct Options {
    std::string route = std::string(TAMBERLO_SOURCE_DIR) + "/tests/walk/route.txt";
    std::string pacing = std::string(TAMBERLO_SOURCE_DIR) + "/tests/walk/pacing.txt";
    std::string dataDir = TAMBERLO_DATA_DIR;
    std::string out = "walk-out";
    std::string exe = TAMBERLO_EXE;
    std::string capture;
    int captureEvery = 0;
    int fromChapter = 1;
    int untilChapter = 0;  // 0: to the end
    bool replay = false;
    bool verbose = false;
    bool fast = false;  // no pixels drawn in process (the replay draws them)
};

// Runs a command through the system shell and returns true only if it could start and exited
// normally with status 0, so a crash and a nonzero exit both count as failure.
bool Shell(const std::string& cmd) {
    int rc = std::system(cmd.c_str());
    return rc != -1 && WIFEXITED(rc) && WEXITSTATUS(rc) == 0;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Reads the whole file into text unchanged, since binary mode keeps carriage returns. It returns
// false only when the file cannot be opened.
bool ReadText(const std::string& path, std::string* text) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    *text = ss.str();
    return true;
}

// Names the held keys in a fixed order, each with a leading space: PAD_INPUT_LEFT|PAD_INPUT_1
// gives ' left z'. The string follows a frame number in recording lines and traces.
std::string KeyNames(int pad, bool escape) {
    static const struct {
        int bit;
        const char* name;
    } kNames[] = {{PAD_INPUT_LEFT, "left"}, {PAD_INPUT_RIGHT, "right"}, {PAD_INPUT_UP, "up"}, {PAD_INPUT_DOWN, "down"},
                  {PAD_INPUT_1, "z"},       {PAD_INPUT_2, "x"},         {PAD_INPUT_3, "c"},   {PAD_INPUT_4, "a"}};
    std::string s;
    for (const auto& k : kNames)
        if (pad & k.bit) s += std::string(" ") + k.name;
    if (escape) s += " escape";
    return s;
}

// What "the same state" means for the stuck check: everything a key could
// change, not the clocks.
std::string Signature() {
    // Each field gets a short tag, and RunGoal compares the strings of consecutive frames, so a
    // change in any field listed here counts as progress.
    char b[512];
    std::snprintf(b, sizeof b,
                  "t%d c%d e%d s%d l%d b%d/%d/%d tr%d m%d/%d/%d/%d cv%d sr%d fm%d map%d %d,%d st%d cur%d,%d,%d "
                  "li%d ch%d pk%d hp%d,%d gold%d ne%d/%d/%d pg%d",
                  gs.titleState, gs.cgEventState, gs.endingState, gs.saveState, gs.loadState, gs.battleStep,
                  gs.battle.menuStep, gs.battle.enemy.hp, gs.transitionState, gs.menuState, gs.fieldItemState,
                  gs.fieldSpellState, gs.equipState, gs.conversationState, gs.SearchState, gs.FieldMessageState,
                  gs.mapNumber, gs.scrollX, gs.scrollY, gs.stepCounter, gs.cursorX, gs.cursorY, gs.cursorScroll,
                  gs.LineIndex, gs.ChoiceState, gs.PickState, gs.party[0].hp, gs.party[0].facing, gs.Gold,
                  gs.nameLength, gs.nameGridRow, gs.nameGridColumn, gs.pageIndex);
    return b;
}

// A person reads a battle in about this long; the walk's own battles go by
// at the game's quickest message speed.
constexpr int kPersonBattleSeconds = 10;

// The game clock in seconds: 1 h 2 min 5 s gives 3725.
int PlayClock() { return gs.playHours * 3600 + gs.playMinutes * 60 + gs.playSeconds; }

// Formats seconds as H:MM:SS with unpadded hours: 3725 gives '1:02:05' and 90061 gives '25:01:01'.
std::string Hms(long long seconds) {
    char b[32];
    std::snprintf(b, sizeof b, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return b;
}

// One row of the chapter table, filled by CloseChapter with counts taken as differences from the
// tally at the chapter's start.
struct ChapterRow {
    int number = 0;
    std::string title;
    long long frames = 0;
    Tally tally;
    int heroLevel = 0;
    std::string companion;
    int gold = 0;
    int clock = 0;           // the game clock as the chapter ends
    long long played = 0;    // game-clock seconds played in the chapter
    long long inBattle = 0;  // of those, in battle
    // The clock seconds spent outside battle, plus kPersonBattleSeconds for each battle fought or
    // fled. For example, 1200 s played with 300 s of it in battle, 20 battles and 2 fled give 900
    // + 220 = 1120 s.
    long long Person() const { return played - inBattle + kPersonBattleSeconds * (tally.battles + tally.fled); }
};

// The route's pacing bounds, from the pacing file's lines for it.
struct Pacing {
    int battles = -1;       // battles to the first ending
    int grindPercent = -1;  // the share of them fought to grind
    int chapterGrind = -1;  // grind battles in any one chapter
    int clock = -1;         // the game clock at the first ending, seconds
    int firstBattles = -1;  // battles from NEW GAME to the first heroine joined
    int firstLost = -1;     // and of those lost
};

// "ROUTE KEY VALUE" lines; the clock as H:MM:SS.
bool ReadPacing(const std::string& text, const std::string& route, Pacing* p, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // Everything from the first '#' is dropped; when there is none, find returns npos and the
        // whole line stays.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name, key, value;
        if (!(words >> name)) continue;
        // Every route's lines must have at least three words, and this is checked before the route
        // name is compared; words after the value are ignored.
        if (!(words >> key >> value)) {
            *error = "line " + std::to_string(n) + ": ROUTE KEY VALUE";
            return false;
        }
        if (name != route) continue;
        int h = 0, m = 0, sec = 0;
        // Only the clock accepts H:MM:SS, where '1:30:00' gives 5400; every other value, and a
        // clock not in that form, goes through atoi.
        int v = key == "clock" && std::sscanf(value.c_str(), "%d:%d:%d", &h, &m, &sec) == 3 ? h * 3600 + m * 60 + sec
                                                                                            : std::atoi(value.c_str());
        // An unknown key is an error only on lines for this route, and a key repeated for the
        // route keeps its last value.
        int* field = key == "battles"                 ? &p->battles
                     : key == "grind_percent"         ? &p->grindPercent
                     : key == "chapter_grind"         ? &p->chapterGrind
                     : key == "clock"                 ? &p->clock
                     : key == "first_heroine_battles" ? &p->firstBattles
                     : key == "first_heroine_lost"    ? &p->firstLost
                                                      : nullptr;
        if (!field) {
            *error = "line " + std::to_string(n) + ": unknown bound " + key;
            return false;
        }
        *field = v;
    }
    return true;
}

// Drives one whole run: it parses the route, plays each goal in game sessions and records each
// session's input. It then builds the chapter table and checks the pacing and, on request, the
// replay. bot_ is built from atlas_, and members are constructed in declaration order, so atlas_
// must stay declared before bot_.
class Walkthrough {
public:
    explicit Walkthrough(const Options& o) : opt_(o), bot_(atlas_) {}

    int Run();

private:
    bool StartSession();
    bool EndSession(bool quit);
    bool RunGoal(const Goal& goal);
    bool Frame(const Keys& keys);
    bool CheckGallery();
    void Report(const std::string& why);
    void WriteRecording();
    // Chapter n's start is saved in slot (n - 2) % 9 + 1, cycling through 1 to 9: chapter 2 uses
    // slot 1, chapter 10 slot 9, and chapter 11 slot 1 again.
    int ChapterSlot(int chapter) const { return (chapter - 2) % 9 + 1; }
    std::string SaveDirPath() const { return opt_.out + "/save"; }
    std::string ChapterDir(int n) const {
        char b[32];
        std::snprintf(b, sizeof b, "/chapters/%02d", n);
        return opt_.out + b;
    }
    bool Replay();
    void CloseChapter(int number);
    std::string Table(double seconds) const;
    bool CheckPacing(const std::string& table) const;

    Options opt_;
    Atlas atlas_;
    Bot bot_;
    Route route_;
    // Advances only on frames after which the game goes on; it is the frame number written in the
    // recording and the basis of the --frames count given to the runner.
    int frame_ = 0;  // frames of this session so far
    bool inSession_ = false;
    int sessionNo_ = 0;
    std::vector<std::string> recording_;  // input lines of this session
    // -1 matches no pad bit mask, so the first frame of each session is written to the recording.
    int recordedPad_ = -1;
    bool recordedEscape_ = false;
    // frame_ at the end of each session, in order; Replay runs the runner for this many frames per
    // session.
    std::vector<int> sessionFrames_;
    long long totalFrames_ = 0;
    long long chapterFrames_ = 0;
    // The last 20 distinct signatures, each prefixed with its frame and keys, printed by Report.
    std::deque<std::string> lastStates_;
    std::string sameState_;
    // sameFrames_ counts unchanged frames with keys held and idleFrames_ counts unchanged frames
    // with none. Both reset on any change and at each session start.
    int sameFrames_ = 0;
    int idleFrames_ = 0;
    const Goal* goal_ = nullptr;
    size_t scenesChecked_ = 0;
    std::vector<ChapterRow> table_;
    ChapterRow current_;
    Tally chapterStart_;
    long long played_ = 0, inBattle_ = 0;  // game-clock seconds of the chapter
    bool firstHeroineSeen_ = false;
    Tally firstHeroine_;  // the tally when the first heroine joined
};

// Starts a headless game fed by this program's input. It first copies the save folder to
// record/save-NN, so a failing session can be replayed from the saves it began with.
bool Walkthrough::StartSession() {
    AppOptions o;
    o.headless = true;
    o.inputFromCaller = true;
    o.dataDir = opt_.dataDir;
    o.saveDir = SaveDirPath();
    ++sessionNo_;
    if (!opt_.capture.empty()) {
        char b[32];
        std::snprintf(b, sizeof b, "/session-%02d", sessionNo_);
        o.captureDir = opt_.capture + b;
        o.captureEvery = opt_.captureEvery > 0 ? opt_.captureEvery : 1;
        o.captureAt = {-1};
    }
    // Keep the save folder as it is now: the failing stretch replays from it.
    char b[32];
    std::snprintf(b, sizeof b, "/record/save-%02d", sessionNo_);
    std::string keep = opt_.out + b;
    // Copy errors are silenced and '; true' makes the command succeed, so an empty or absent save
    // folder still leaves an empty keep folder.
    Shell("rm -rf " + Quote(keep) + " && mkdir -p " + Quote(keep) + " && cp -r " + Quote(SaveDirPath()) +
          "/. " + Quote(keep) + "/ 2>/dev/null; true");
    recording_.clear();
    recordedPad_ = -1;
    recordedEscape_ = false;
    sameFrames_ = 0;
    idleFrames_ = 0;
    // A new process starts its generator afresh; so does this one.
    ResetRandForTests();
    frame_ = 0;
    // A negative code means the game is running. Zero or more is a failed start, after which pixel
    // skipping is switched back off.
    int code = GameStart(o);
    if (code >= 0) {
        SetPixelWorkSkipped(false);
        std::fprintf(stderr, "walk: the game did not start (%d)\n", code);
        return false;
    }
    // Pixel drawing is skipped only with --fast and no capture folder.
    SetPixelWorkSkipped(opt_.fast && opt_.capture.empty());
    inSession_ = true;
    return true;
}

// Writes record/session-NN.txt: a header naming the runner command, then one line per key change
// as 'frame keys', such as '130 left z', and '145' once every key is let go.
void Walkthrough::WriteRecording() {
    char b[64];
    std::snprintf(b, sizeof b, "/record/session-%02d.txt", sessionNo_);
    std::ofstream f(opt_.out + b, std::ios::binary);
    f << "# walkthrough input, session " << sessionNo_ << ": replay with\n";
    f << "#   tamberlo --headless --frames " << frame_ + 1 << " --save-dir SAVE --input THIS\n";
    f << "# starting from the save folder record/save-" << (sessionNo_ < 10 ? "0" : "") << sessionNo_ << "\n";
    for (const std::string& line : recording_) f << line << "\n";
}

// Ends a session. It writes end-state.json, quits with Escape if asked, writes the recording and
// notes the session's frame count for Replay.
bool Walkthrough::EndSession(bool quit) {
    if (!inSession_) return true;
    // The state as the session ends, before a quit's Escape: the replay of
    // the last session (--until) stops on the same frame.
    if (!WriteStateJson((opt_.out + "/end-state.json").c_str()))
        std::fprintf(stderr, "walk: cannot write the end state\n");
    // The Escape frame goes through Frame so it is recorded, and it does not advance frame_ if the
    // game ends on it.
    if (quit) {
        // Escape ends the program at once, as a player would quit.
        Keys k;
        k.escape = true;
        Frame(k);
    }
    WriteRecording();
    sessionFrames_.push_back(frame_);
    GameEnd();
    inSession_ = false;
    return true;
}

// Plays one frame with the given keys. It records them if they changed, hands them to the game and
// the bot, and adds to the chapter's clock totals.
bool Walkthrough::Frame(const Keys& keys) {
    if (keys.pad != recordedPad_ || keys.escape != recordedEscape_) {
        recording_.push_back(std::to_string(frame_) + KeyNames(keys.pad, keys.escape));
        recordedPad_ = keys.pad;
        recordedEscape_ = keys.escape;
    }
    static const bool trace = std::getenv("WALK_TRACE") != nullptr;
    if (trace) std::printf("trace [%d]%s | %s | %s\n", frame_, KeyNames(keys.pad, keys.escape).c_str(),
                           Signature().c_str(), bot_.Doing().c_str());
    VirtualInput in;
    in.padBits = keys.pad;
    in.escape = keys.escape;
    SetVirtualInput(in);
    bot_.Sent(keys);
    // The clock and the battle flag are read before the frame, so a tick on a battle's last frame
    // still counts as battle time.
    int clock = PlayClock();
    bool battle = gs.battleStep != 0;
    bool more = GameFrame();
    // A second a frame at most; a load or a new session jumps the clock.
    int ticked = PlayClock() - clock;
    // Only steps of 0 or 1 s count. A continue that loads a save reading 2:00:00 while the clock
    // stood at 0:05:00 jumps by 6900 s and is ignored.
    if (ticked == 0 || ticked == 1) {
        played_ += ticked;
        if (battle) inBattle_ += ticked;
    }
    // frame_ counts the frames the game survived, while totalFrames_ and chapterFrames_ count
    // every frame played, including a final one.
    if (more) ++frame_;
    ++totalFrames_;
    ++chapterFrames_;
    return more;
}

// Checks each scene the bot saw since the last call. Its number must be in 1..kGalleryCount-1, and
// it must be marked 1 both in gs.gallery and in the CG.dat read from the save folder.
bool Walkthrough::CheckGallery() {
    if (scenesChecked_ >= bot_.scenesSeen.size()) return true;
    int file[kGalleryCount] = {};
    long n = ReadFileUpTo(SaveDirPath() + "/CG.dat", file, sizeof file);
    for (; scenesChecked_ < bot_.scenesSeen.size(); ++scenesChecked_) {
        int scene = bot_.scenesSeen[scenesChecked_];
        // The file must be long enough to hold the scene's int, so scene 3 needs at least 4 *
        // sizeof(int) bytes.
        bool stored = n >= static_cast<long>((scene + 1) * sizeof(int)) && file[scene] == 1;
        // On failure scenesChecked_ stays at this scene, so the next call checks it again.
        if (scene < 1 || scene >= kGalleryCount || gs.gallery[scene] != 1 || !stored) {
            Report("scene " + std::to_string(scene) + " was played but is not in the gallery file");
            return false;
        }
    }
    return true;
}

// Prints the failure with the goal, map, cell and last states. Inside a session it then builds
// fail/ with the session's starting saves, its input and a replay.sh for the runner.
void Walkthrough::Report(const std::string& why) {
    const char* map = gs.mapNumber >= 0 && gs.mapNumber < kMapTableRows ? MapTable[gs.mapNumber].name : "?";
    Cell c = Atlas::HeroCell();
    std::fprintf(stderr, "\nwalk: FAILED: %s\n", why.c_str());
    std::fprintf(stderr, "  goal:     line %d: %s\n", goal_ ? goal_->line : 0, goal_ ? goal_->text.c_str() : "");
    std::fprintf(stderr, "  doing:    %s\n", bot_.Doing().c_str());
    std::fprintf(stderr, "  map:      %s (row %d), cell %d,%d, scroll %d,%d, facing %d\n", map, gs.mapNumber, c.col,
                 c.row, gs.scrollX, gs.scrollY, gs.party[0].facing);
    std::fprintf(stderr, "  session %d, frame %d (%lld in all)\n", sessionNo_, frame_, totalFrames_);
    std::fprintf(stderr, "  last states:\n");
    for (const std::string& s : lastStates_) std::fprintf(stderr, "    %s\n", s.c_str());
    if (!inSession_) return;
    // The input up to here, and pictures of the last frames through the runner.
    WriteRecording();
    char b[64];
    std::snprintf(b, sizeof b, "%02d", sessionNo_);
    std::string fail = opt_.out + "/fail";
    std::string input = opt_.out + "/record/session-" + b + ".txt";
    Shell("rm -rf " + Quote(fail) + " && mkdir -p " + Quote(fail) + " && cp -r " + Quote(opt_.out + "/record/save-" + b) +
          " " + Quote(fail + "/save") + " && cp " + Quote(input) + " " + Quote(fail + "/input.txt"));
    std::string at;
    // The runner captures up to 20 frames before frame_: frames 480 to 499 when frame_ is 500, and
    // none when frame_ is 0.
    for (int f = std::max(0, frame_ - 20); f < frame_; ++f) {
        if (!at.empty()) at += ',';
        at += std::to_string(f);
    }
    // The runner plays frame_ frames from the saves the session started with.
    std::string cmd = Quote(opt_.exe) + " --headless --frames " + std::to_string(frame_) + " --data-dir " +
                      Quote(opt_.dataDir) + " --save-dir " + Quote(fail + "/save") + " --input " + Quote(fail + "/input.txt") +
                      " --capture " + Quote(fail + "/captures") + (at.empty() ? "" : " --capture-at " + at);
    std::ofstream(fail + "/replay.sh") << "#!/bin/sh\n# the failing stretch, from the session's start\n" << cmd << "\n";
    // Pictures of the last frames, through the runner, when it is quick enough.
    if (frame_ <= kCaptureReplayFrames && Shell(cmd + " >/dev/null 2>&1"))
        std::fprintf(stderr, "  captures of the last frames: %s/captures\n", fail.c_str());
    std::fprintf(stderr, "  replay: sh %s/replay.sh (the save folder as the session began is in %s/save)\n",
                 fail.c_str(), fail.c_str());
}

// Runs frames until the bot has finished the goal; false on a failure.
bool Walkthrough::RunGoal(const Goal& goal) {
    goal_ = &goal;
    bot_.Begin(goal);
    // A story fight lost grinds before it tries again: a grind's time.
    int limit = goal.verb == "grind" || goal.verb == "fight" ? kGrindFrames : kGoalFrames;
    // frames limits the goal as a whole, while battleFrames counts only the current unbroken
    // stretch in battle.
    int frames = 0, battleFrames = 0;
    while (bot_.State() == GoalState::kRunning) {
        Keys keys = bot_.Tick();
        // Tick may finish or fail the goal, and then no further frame is played for it.
        if (bot_.State() != GoalState::kRunning) break;
        std::string sig = Signature();
        // An unchanged signature counts against kStuckFrames when keys are held and against
        // kIdleFrames when none are. Any change resets both and is logged.
        if (sig == sameState_) {
            // Pressing keys that change nothing, or standing idle far too long.
            if (keys.pad != 0 ? ++sameFrames_ > kStuckFrames : ++idleFrames_ > kIdleFrames) {
                Report(keys.pad != 0 ? "stuck: the same state for " + std::to_string(kStuckFrames) +
                                           " frames while pressing keys"
                                     : "idle: nothing pressed and nothing moving for " + std::to_string(kIdleFrames) +
                                           " frames");
                return false;
            }
        } else {
            sameFrames_ = 0;
            idleFrames_ = 0;
            sameState_ = sig;
            char b[64];
            std::snprintf(b, sizeof b, "[%d] keys%s: ", frame_, KeyNames(keys.pad, keys.escape).c_str());
            lastStates_.push_back(b + sig);
            if (lastStates_.size() > 20) lastStates_.pop_front();
        }
        // The game ending mid-goal is a failure; inSession_ is cleared so that neither EndSession
        // nor Run ends it again.
        if (!Frame(keys)) {
            Report("the game ended");
            inSession_ = false;
            return false;
        }
        // A battle goes round in circles when it never ends.
        battleFrames = gs.battleStep != 0 ? battleFrames + 1 : 0;
        if (battleFrames > kBattleFrames) {
            Report("a battle that does not end");
            return false;
        }
        if (opt_.verbose && totalFrames_ % 20000 == 0) {
            std::printf("walk: ... %lld frames: %s, hero level %d, gold %d, battles %d fled %d lost %d fallen %d\n",
                        totalFrames_, bot_.Doing().c_str(), gs.party[0].level, gs.Gold, bot_.tally.battles,
                        bot_.tally.fled, bot_.tally.deaths, bot_.tally.falls);
            std::fflush(stdout);
        }
        if (++frames > limit) {
            Report("the goal took more than " + std::to_string(limit) + " frames");
            return false;
        }
    }
    if (bot_.State() == GoalState::kFailed) {
        Report(bot_.Why());
        return false;
    }
    // The tally at the first finished 'expect joined' goal feeds the first-heroine pacing bounds;
    // later ones are ignored.
    if (!firstHeroineSeen_ && goal.verb == "expect" && goal.args[0] == "joined") {
        firstHeroineSeen_ = true;
        firstHeroine_ = bot_.tally;
    }
    if (opt_.verbose) {
        Cell c = Atlas::HeroCell();
        const CharacterRecord& h = gs.party[0];
        std::string worn;
        for (int e : h.equipment)
            if (e >= 0) worn += std::string(worn.empty() ? "" : ",") + ItemTable[e].name;
        std::string comp = HasCompanion() ? std::string(gs.party[gs.companionRow].name) + " lv" +
                                                std::to_string(gs.party[gs.companionRow].level)
                                          : "-";
        std::printf("walk: [%6d] %-40s -> %s %d,%d lv%d hp%d/%d atk%d def%d gold%d [%s] %s\n", frame_,
                    goal.text.c_str(), gs.mapNumber >= 0 ? MapTable[gs.mapNumber].name : "?", c.col, c.row, h.level,
                    h.hp, h.maxHp, h.attack, h.defence, gs.Gold, worn.c_str(), comp.c_str());
        std::fflush(stdout);
    }
    return CheckGallery();
}

// Closes a chapter's row with the differences since chapterStart_ and the state now, then starts
// the next chapter's counts from zero.
void Walkthrough::CloseChapter(int number) {
    current_.number = number;
    current_.title = route_.chapters[number - 1].title;
    current_.frames = chapterFrames_;
    current_.tally.battles = bot_.tally.battles - chapterStart_.battles;
    current_.tally.grind = bot_.tally.grind - chapterStart_.grind;
    current_.tally.fled = bot_.tally.fled - chapterStart_.fled;
    current_.tally.deaths = bot_.tally.deaths - chapterStart_.deaths;
    current_.tally.falls = bot_.tally.falls - chapterStart_.falls;
    current_.tally.scenes = bot_.tally.scenes - chapterStart_.scenes;
    current_.heroLevel = gs.party[0].level;
    current_.companion = HasCompanion() ? std::string(gs.party[gs.companionRow].name) + " " +
                                              std::to_string(gs.party[gs.companionRow].level)
                                        : "-";
    current_.gold = gs.Gold;
    current_.clock = PlayClock();
    current_.played = played_;
    current_.inBattle = inBattle_;
    table_.push_back(current_);
    chapterStart_ = bot_.tally;
    chapterFrames_ = 0;
    played_ = inBattle_ = 0;
}

// Returns 0 on success and 1 when a goal, session, pacing check or replay fails. It returns 2 on
// bad setup: an unreadable or invalid route, failed atlas data, or a --chapter past the route.
int Walkthrough::Run() {
    auto started = std::chrono::steady_clock::now();
    std::string text, error;
    if (!ReadText(opt_.route, &text) || !ParseRoute(text, &route_, &error)) {
        std::fprintf(stderr, "walk: %s: %s\n", opt_.route.c_str(), error.empty() ? "cannot read" : error.c_str());
        return 2;
    }
    if (!atlas_.Load(opt_.dataDir, &error)) {
        std::fprintf(stderr, "walk: %s\n", error.c_str());
        return 2;
    }
    int chapters = static_cast<int>(route_.chapters.size());
    // A --chapter below 1 starts at 1. An --until of 0, or one beyond the route, runs to the last
    // chapter, so 5 chapters with --until 9 give 5.
    int from = std::max(1, opt_.fromChapter);
    int until = opt_.untilChapter > 0 ? std::min(opt_.untilChapter, chapters) : chapters;
    if (from > chapters) {
        std::fprintf(stderr, "walk: the route has %d chapters\n", chapters);
        return 2;
    }
    // Clears the results of a previous run but keeps chapters/, which a later --chapter start
    // reads.
    Shell("mkdir -p " + Quote(opt_.out + "/record") + " && rm -rf " + Quote(SaveDirPath()) + " " +
          Quote(opt_.out + "/record") + "/* " + Quote(opt_.out + "/fail") + " " + Quote(opt_.out + "/table.md") + " " +
          Quote(opt_.out + "/end-state.json") + " && mkdir -p " + Quote(SaveDirPath()));
    // A later start needs chapters/NN from an earlier run, which holds the save folder as chapter
    // NN began.
    if (from > 1) {
        if (!Shell("cp -r " + Quote(ChapterDir(from)) + "/. " + Quote(SaveDirPath()) + "/")) {
            std::fprintf(stderr, "walk: no saved chapter %d in %s: run the walkthrough up to it first\n", from,
                         ChapterDir(from).c_str());
            return 2;
        }
    }
    // Starting later: the last grinding place before it is where a lost fight sends the party.
    for (size_t i = 0; i < static_cast<size_t>(route_.chapters[from - 1].firstGoal); ++i)
        if (route_.goals[i].verb == "grind") bot_.SetGrindTown(FindMapByName(route_.goals[i].args[2].c_str()));
    if (!StartSession()) return 1;
    bool ok = true;
    size_t first = route_.chapters[from - 1].firstGoal;
    // Goals run from the starting chapter's own chapter line up to last. last is the index of the
    // first goal of chapter until + 1 (chapters is zero-based), or the end of the route.
    size_t last = until < chapters ? route_.chapters[until].firstGoal : route_.goals.size();
    for (size_t i = first; ok && i < route_.goals.size(); ++i) {
        const Goal& g = route_.goals[i];
        if (g.verb == "chapter") {
            int n = std::atoi(g.args[0].c_str());
            // Chapter 1's line only prints its heading; every later chapter line brings a save and
            // a continue from its slot.
            if (n > 1) {
                // Save, quit, start again and go on from the slot.
                Goal save = g, cont = g;
                save.verb = "save";
                save.args = {std::to_string(ChapterSlot(n))};
                save.text = "save " + save.args[0] + "   (end of chapter " + std::to_string(n - 1) + ")";
                cont.verb = "continue";
                cont.args = save.args;
                cont.text = "continue " + cont.args[0] + "   (start of chapter " + std::to_string(n) + ")";
                // The starting chapter was loaded from chapters/NN into a fresh session, so it
                // only continues from the slot. Each chapter after it first saves, closes the
                // previous row, quits and snapshots the save folder into chapters/NN.
                if (n > from) {
                    ok = RunGoal(save);
                    if (!ok) break;
                    CloseChapter(n - 1);
                    EndSession(true);
                    Shell("rm -rf " + Quote(ChapterDir(n)) + " && mkdir -p " + Quote(ChapterDir(n)) + " && cp -r " +
                          Quote(SaveDirPath()) + "/. " + Quote(ChapterDir(n)) + "/");
                    // With --until, the chapter after the last one is still saved and snapshotted,
                    // then the run stops before starting its session.
                    if (i >= last) break;
                    if (!StartSession()) return 1;
                }
                ok = RunGoal(cont);
                if (!ok) break;
            }
            std::printf("walk: chapter %d %s\n", n, route_.chapters[n - 1].title.c_str());
            std::fflush(stdout);
            continue;
        }
        if (i >= last) break;
        ok = RunGoal(g);
    }
    if (ok && inSession_) {
        // A run to the route's end closes the last chapter here and ends the session without
        // Escape. An --until run closed its rows at the following chapter line and has no session
        // open.
        if (last >= route_.goals.size()) CloseChapter(until);
        EndSession(false);
    }
    if (!ok) {
        // Report already wrote the recording, so the game is ended here without an end state.
        if (inSession_) GameEnd();
        return 1;
    }

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The table goes to the output and to table.md, which the test run prints.
    std::string table = Table(seconds);
    std::printf("\n%s", table.c_str());
    std::ofstream(opt_.out + "/table.md", std::ios::binary) << table;
    if (opt_.verbose) std::printf("walk: %lld plans, %lld nodes searched\n", atlas_.plans_, atlas_.expanded_);
    // Pacing is judged only for runs from chapter 1, because the table's totals must start there.
    if (from == 1 && !CheckPacing(table)) return 1;
    if (opt_.replay && !Replay()) return 1;
    return 0;
}

// The chapter rows, the line for the route to the first ending, and the
// line for the whole run.
std::string Walkthrough::Table(double seconds) const {
    std::string table =
        "| chapter | frames | battles | grind | fled | lost | fallen | scenes | hero | companion | gold | play time | "
        "person |\n"
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|---:|---:|---:|\n";
    char line[512];
    for (const ChapterRow& r : table_) {
        std::snprintf(line, sizeof line, "| %d %s | %lld | %d | %d | %d | %d | %d | %d | %d | %s | %d | %s | %s |\n",
                      r.number, r.title.c_str(), r.frames, r.tally.battles, r.tally.grind, r.tally.fled, r.tally.deaths,
                      r.tally.falls, r.tally.scenes, r.heroLevel, r.companion.c_str(), r.gold, Hms(r.clock).c_str(),
                      Hms(r.Person()).c_str());
        table += line;
    }
    int ending = route_.FirstEnding();
    // The first-ending summary needs rows from chapter 1 through the ending chapter. Rows run
    // consecutively from 1, so table_[ending - 1] is that chapter's row.
    if (ending > 0 && !table_.empty() && table_.front().number == 1 && table_.back().number >= ending) {
        int battles = 0, grind = 0, lost = 0, most = 0;
        long long person = 0;
        for (const ChapterRow& r : table_) {
            if (r.number > ending) break;
            battles += r.tally.battles;
            grind += r.tally.grind;
            lost += r.tally.deaths;
            most = std::max(most, r.tally.grind);
            person += r.Person();
        }
        // The grind share uses integer division: 7 grind battles of 30 give 23%.
        std::snprintf(line, sizeof line,
                      "\nto the first ending (chapters 1-%d): %d battles, %d in grind (%d%%, at most %d in a chapter), "
                      "%d lost, game clock %s, a person about %s\n",
                      ending, battles, grind, battles > 0 ? grind * 100 / battles : 0, most, lost,
                      Hms(table_[ending - 1].clock).c_str(), Hms(person).c_str());
        table += line;
        if (firstHeroineSeen_) {
            std::snprintf(line, sizeof line, "to the first heroine joined: %d battles, %d lost\n",
                          firstHeroine_.battles, firstHeroine_.deaths);
            table += line;
        }
    }
    std::snprintf(line, sizeof line,
                  "\n%lld frames in %d sessions, %d battles (%d fled, %d lost), hero level %d, play time %s, %.0f s\n",
                  totalFrames_, sessionNo_, bot_.tally.battles, bot_.tally.fled, bot_.tally.deaths, gs.party[0].level,
                  Hms(PlayClock()).c_str(), seconds);
    table += line;
    return table;
}

// The route to the first ending within the pacing file's bounds for it.
bool Walkthrough::CheckPacing(const std::string& table) const {
    int ending = route_.FirstEnding();
    // When the run did not cover chapter 1 through the first ending there is nothing to check, and
    // the check passes.
    if (ending <= 0 || table_.empty() || table_.front().number != 1 || table_.back().number < ending) return true;
    std::string text, error;
    Pacing p;
    // Pacing lines are keyed by the route file's name without folders, so 'tests/walk/route.txt'
    // gives 'route.txt'. With no '/', npos + 1 wraps to 0 and the whole path is used.
    std::string name = opt_.route.substr(opt_.route.find_last_of('/') + 1);
    if (!ReadText(opt_.pacing, &text) || !ReadPacing(text, name, &p, &error)) {
        std::fprintf(stderr, "walk: %s: %s\n", opt_.pacing.c_str(), error.empty() ? "cannot read" : error.c_str());
        return false;
    }
    int battles = 0, grind = 0, most = 0;
    for (const ChapterRow& r : table_) {
        if (r.number > ending) break;
        battles += r.tally.battles;
        grind += r.tally.grind;
        most = std::max(most, r.tally.grind);
    }
    std::vector<std::string> over;
    // Adds a message when a set bound (not -1) is exceeded. Every bound is checked before anything
    // is printed, so all overruns show at once.
    auto bound = [&](int value, int limit, const char* what) {
        if (limit < 0 || value <= limit) return;
        char b[160];
        std::snprintf(b, sizeof b, "%s: %d, the bound is %d", what, value, limit);
        over.push_back(b);
    };
    bound(battles, p.battles, "battles to the first ending");
    bound(battles > 0 ? grind * 100 / battles : 0, p.grindPercent, "percent of them in grind");
    bound(most, p.chapterGrind, "grind battles in one chapter");
    bound(table_[ending - 1].clock, p.clock, "game clock at the first ending (s)");
    if (firstHeroineSeen_) {
        bound(firstHeroine_.battles, p.firstBattles, "battles to the first heroine");
        bound(firstHeroine_.deaths, p.firstLost, "battles lost before the first heroine");
    }
    if (over.empty()) return true;
    std::fprintf(stderr, "\nwalk: FAILED: the route's pacing is past its bounds (%s, route %s):\n", opt_.pacing.c_str(),
                 name.c_str());
    for (const std::string& o : over) std::fprintf(stderr, "  %s\n", o.c_str());
    std::fprintf(stderr, "\n%s", table.c_str());
    return false;
}

// Plays the recorded input again through the headless runner, session by
// session from an empty save folder, and compares the end state.
bool Walkthrough::Replay() {
    // Replay needs every session's recording from chapter 1, because each session's saves come
    // from the one before.
    if (opt_.fromChapter > 1) {
        std::fprintf(stderr, "walk: the replay starts from an empty save folder: run from chapter 1\n");
        return false;
    }
    std::string dir = opt_.out + "/replay";
    Shell("rm -rf " + Quote(dir) + " && mkdir -p " + Quote(dir + "/save"));
    // All sessions share replay/save in order, so each starts from the saves the previous one
    // left, as they did in process.
    for (size_t s = 0; s < sessionFrames_.size(); ++s) {
        char b[64];
        std::snprintf(b, sizeof b, "/record/session-%02zu.txt", s + 1);
        bool lastOne = s + 1 == sessionFrames_.size();
        // Earlier sessions ended on their Escape frame, which did not advance frame_, so they need
        // one frame more. The last ended without it, and its state is written on the same frame as
        // the in-process end-state.json.
        std::string cmd = Quote(opt_.exe) + " --headless --frames " +
                          std::to_string(sessionFrames_[s] + (lastOne ? 0 : 1)) + " --data-dir " + Quote(opt_.dataDir) +
                          " --save-dir " + Quote(dir + "/save") + " --input " + Quote(opt_.out + b) +
                          (lastOne ? " --state-out " + Quote(dir + "/end-state.json") : "");
        if (!Shell(cmd)) {
            std::fprintf(stderr, "walk: replay of session %zu failed: %s\n", s + 1, cmd.c_str());
            return false;
        }
    }
    std::string a, b;
    if (!ReadText(opt_.out + "/end-state.json", &a) || !ReadText(dir + "/end-state.json", &b)) {
        std::fprintf(stderr, "walk: replay: an end state is missing\n");
        return false;
    }
    // The two states must match byte for byte; the first differing line within the shorter file is
    // printed.
    if (a != b) {
        std::istringstream ia(a), ib(b);
        std::string la, lb;
        int n = 0;
        while (std::getline(ia, la) && std::getline(ib, lb)) {
            ++n;
            if (la != lb) {
                std::fprintf(stderr, "walk: replay differs at line %d of the state:\n  in process: %s\n  replayed:   %s\n",
                             n, la.c_str(), lb.c_str());
                break;
            }
        }
        return false;
    }
    std::printf("walk: the recorded input replays to the same end state (%zu sessions)\n", sessionFrames_.size());
    return true;
}

}  // namespace
}  // namespace walk

int main(int argc, char** argv) {
    walk::Options o;
    // Each option that takes a value reads the next argument. A missing value exits with 2, as
    // does any unknown argument after the usage is printed.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "walk: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--route") o.route = next();
        else if (a == "--pacing")
            o.pacing = next();
        else if (a == "--data-dir") o.dataDir = next();
        else if (a == "--out") o.out = next();
        else if (a == "--exe") o.exe = next();
        else if (a == "--chapter") o.fromChapter = std::atoi(next().c_str());
        else if (a == "--until") o.untilChapter = std::atoi(next().c_str());
        else if (a == "--capture") o.capture = next();
        else if (a == "--capture-every") o.captureEvery = std::atoi(next().c_str());
        else if (a == "--replay") o.replay = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--fast") o.fast = true;
        else {
            std::fprintf(stderr,
                         "usage: tamberlo_walk [--route FILE] [--pacing FILE] [--data-dir DIR] [--out DIR]\n"
                         "                     [--exe FILE] [--chapter N] [--until N] [--replay]\n"
                         "                     [--capture DIR] [--capture-every K]\n");
            return 2;
        }
    }
    walk::Walkthrough w(o);
    return w.Run();
}
