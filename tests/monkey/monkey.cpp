// The monkey: random keys, mouse and wheel for many frames, in process on
// the headless game. Fails (exit 1) when the game ends on a file error, when
// it stands still in one state for 3,000 frames while the keys keep
// changing (a dead end: the state is named), or when it stands somewhere a
// save slot would be refused. Run it on the sanitizer build, which stops at
// the first memory error or undefined behaviour.
//
//   tamberlo_monkey --plan title|dungeon|gallery [--frames N] [--seed S]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "shell/headless.h"
#include "front/save_slots.h"
#include "front/title.h"
#include "support/in_game.h"
#include "support/monkey_input.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "shell/start_script.h"

namespace {

constexpr int kStuckFrames = 3000;

// What counts as the game's state for the stuck test: the screens' own
// states and where the party is, not the cursor (a cursor that moves on a
// screen that cannot be left is still a dead end).
struct Named {
    const char* name;
    const int* value;
};

std::vector<Named> Watched() {
    return {{"titleState", &gs.titleState},       {"cgEventState", &gs.cgEventState},
            {"endingState", &gs.endingState},     {"saveState", &gs.saveState},
            {"loadState", &gs.loadState},         {"battleStep", &gs.battleStep},
            {"transitionState", &gs.transitionState}, {"subSequenceState", &gs.subSequenceState},
            {"menuState", &gs.menuState},         {"fieldItemState", &gs.fieldItemState},
            {"fieldSpellState", &gs.fieldSpellState}, {"PickState", &gs.PickState},
            {"ChoiceState", &gs.ChoiceState},     {"conversationState", &gs.conversationState},
            {"SearchState", &gs.SearchState},     {"FieldMessageState", &gs.FieldMessageState},
            {"warpState", &gs.warpState},         {"equipState", &gs.equipState},
            {"galleryMode", &gs.galleryMode},     {"mapNumber", &gs.mapNumber},
            {"scrollX", &gs.scrollX},             {"scrollY", &gs.scrollY},
            {"pageIndex", &gs.pageIndex},         {"nameLength", &gs.nameLength},
            {"LineIndex", &gs.LineIndex},         {"battle.menuStep", &gs.battle.menuStep},
            {"battle.turnIndex", &gs.battle.turnIndex}, {"sceneNumber", &gs.sceneNumber}};
}

// Presses of decide, cancel and the directions since the state last
// changed: a state is stuck only when every way out was tried.
struct KeyPresses {
    int decide = 0, cancel = 0, direction = 0;
    void Count(const VirtualInput& before, const VirtualInput& now) {
        auto pressed = [&](int bits) { return (now.padBits & bits) != 0 && (before.padBits & bits) == 0; };
        decide += pressed(PAD_INPUT_1);
        cancel += pressed(PAD_INPUT_2);
        direction += pressed(PAD_INPUT_LEFT | PAD_INPUT_RIGHT | PAD_INPUT_UP | PAD_INPUT_DOWN);
    }
    bool AllTried() const { return decide >= 3 && cancel >= 3 && direction >= 3; }
};

bool FieldIsFree() {
    return gs.titleState == 0 && gs.loadState == 0 && gs.saveState == 0 && gs.battleStep == 0 && gs.menuState == 0 &&
           gs.conversationState == 0 && gs.FieldMessageState == 0 && gs.cgEventState == 0 && gs.endingState == 0;
}

uint64_t Signature(const std::vector<Named>& watched) {
    uint64_t h = 1469598103934665603ull;
    for (const Named& n : watched) {
        h ^= static_cast<uint32_t>(*n.value);
        h *= 1099511628211ull;
    }
    return h;
}

std::string Describe(const std::vector<Named>& watched) {
    std::string out;
    for (const Named& n : watched)
        if (*n.value != 0) out += std::string(n.name) + "=" + std::to_string(*n.value) + " ";
    if (gs.loadNoCancel) out += "loadNoCancel=1 ";
    if (gs.loadState != 0 || gs.saveState != 0) {
        out += "slots:";
        for (const SlotSummary& s : gs.slotSummaries) out += s.present == 0 ? "1" : "0";
        out += " ";
    }
    if (gs.mapNumber >= 0 && gs.mapNumber < MapRowCount()) out += std::string("(") + MapTable[gs.mapNumber].name + ")";
    return out;
}

// The plans: where each run starts, and each frame whether it is still
// where it should be (false: start the run again).
struct Plan {
    const char* name;
    void (*start)();
    bool (*steer)(int* outside);
    bool walker;
};

void StartTitle() {}
bool SteerTitle(int*) { return true; }  // wherever the keys lead

void StartDungeon() {
    // A party strong enough to win some battles and lose others, in the
    // far room of the first cave, with herbs and a wing to use.
    const char* script =
        "map 南の洞窟\nscroll -40 -16\nlevel 0 6\njoined 1 1\ncompanion 1\nlevel 1 5\n"
        "item 薬草 9\nitem 毒消し草 3\nitem キラメの翼 2\ngold 300\nunlock\n";
    if (!RunStartScriptText(script, "dungeon")) std::abort();
}
bool SteerDungeon(int* outside) {
    int kind = CurrentMapDef().kind;
    bool inside = kind == CaveTop || kind == Floor || kind == TowerBase || gs.battleStep != 0;
    *outside = inside ? 0 : *outside + 1;
    return *outside <= 2000;
}

void StartGallery() {
    for (int n = 1; n <= 41; ++n) gs.gallery[n] = 1;
    gs.titleState = TitleStep::GalleryOpen;
}
bool SteerGallery(int*) {
    if (gs.titleState == TitleStep::Menu) gs.titleState = TitleStep::GalleryOpen;  // back from it: open it again
    return true;
}

const Plan kPlans[] = {
    {"title", StartTitle, SteerTitle, false},
    {"dungeon", StartDungeon, SteerDungeon, true},
    {"gallery", StartGallery, SteerGallery, false},
};

std::string TempDir() {
    char tmpl[] = "/tmp/tamberlo-monkey-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) std::abort();
    return dir;
}

int Fail(const char* plan, long long frame, const std::string& why) {
    std::fprintf(stderr, "monkey %s: frame %lld: %s\n", plan, frame, why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string planName = "title";
    long long frames = 100000;
    uint32_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--plan") planName = argv[i + 1];
        else if (a == "--frames") frames = std::atoll(argv[i + 1]);
        else if (a == "--seed") seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    const Plan* plan = nullptr;
    for (const Plan& p : kPlans)
        if (planName == p.name) plan = &p;
    if (!plan || frames <= 0) {
        std::fprintf(stderr, "usage: tamberlo_monkey --plan title|dungeon|gallery [--frames N] [--seed S]\n");
        return 2;
    }

    const std::string saves = TempDir();
    MonkeyInput monkey(seed);
    const std::vector<Named> watched = Watched();
    long long runs = 0, battles = 0, scenes = 0;
    long long frame = 0;
    while (frame < frames) {
        // A fresh program for every run: the title's last item ends one, and
        // a plan that wandered away starts over.
        in_game::Start(TAMBERLO_DATA_DIR, saves);
        plan->start();
        ++runs;
        uint64_t signature = Signature(watched);
        long long sameSince = frame;
        VirtualInput last;
        KeyPresses presses;
        int outside = 0;
        int lastBattle = 0, lastScene = 0;
        for (; frame < frames; ++frame) {
            monkey.SetWalker(plan->walker && FieldIsFree());
            VirtualInput in = monkey.Next();
            presses.Count(last, in);
            last = in;
            StepHeadlessFrame(in);
            if (gs.quitRequested) {
                if (gs.fatalError) return Fail(plan->name, frame, "the game ended on a file error");
                ++frame;
                break;  // the title's last item: start again
            }
            if (gs.battleStep != 0 && lastBattle == 0) ++battles;
            if (gs.cgEventState != 0 && lastScene == 0) ++scenes;
            lastBattle = gs.battleStep;
            lastScene = gs.cgEventState;

            uint64_t now = Signature(watched);
            if (now != signature) {
                signature = now;
                sameSince = frame;
                presses = KeyPresses{};
            } else if (frame - sameSince >= kStuckFrames && presses.AllTried()) {
                return Fail(plan->name, frame, "stuck for 3000 frames while decide, cancel and the directions were pressed: " + Describe(watched));
            }
            // Standing in the field, the game must be one a slot could hold.
            if (frame % 997 == 0 && gs.titleState == 0 && gs.stepCounter == 0 && gs.battleStep == 0 &&
                gs.transitionState == 0 && gs.cgEventState == 0 && gs.endingState == 0) {
                std::vector<uint8_t> image(kSlotFileBytes);
                PackSlot(image.data(), 2013, 1, 4);
                if (!SlotImageValid(image.data(), kSlotFileBytes))
                    return Fail(plan->name, frame, "a state the slot check refuses: " + Describe(watched));
            }
            if (!plan->steer(&outside)) {
                ++frame;
                break;
            }
        }
    }
    std::printf("monkey %s: %lld frames, %lld runs, %lld battles, %lld scenes\n", plan->name, frames, runs, battles,
                scenes);
    return 0;
}
