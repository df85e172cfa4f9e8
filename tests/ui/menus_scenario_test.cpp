// The command menu, conversations and town services played through real
// input on the game's own maps and people, read back from the state dump.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/game_state.h"
#include "support/scenario.h"
#include "ui/conversation.h"
#include "data/dialogue_blocks.h"
#include "data/items.h"
#include "support/test_util.h"
#include "ui/equipment_page.h"
#include "ui/field_menu.h"
#include "world/map_table.h"
#include "world/people_sets.h"
#include "world/story_flags.h"

namespace {

// Key presses, each held for one frame, a few frames apart so that the
// screens' own one-frame steps (a choice opening, a page being drawn)
// happen between them.
struct Keys {
    // The input file text: a line "frame key" holds the key on that frame, and a bare "frame" line
    // on the next frame lets go.
    std::string text;
    // The next free frame; it also sets the run's length.
    int frame;
    explicit Keys(int start = 2) : frame(start) {}
    // Each press takes four frames: from frame 2, Press("z", 2) writes "2 z", "3", "6 z", "7" and
    // leaves frame at 10.
    Keys& Press(const char* key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            text += std::to_string(frame) + " " + key + "\n" + std::to_string(frame + 1) + "\n";
            frame += 4;
        }
        return *this;
    }
    // Only delays later presses, for example until a fade or a fanfare has finished.
    Keys& Wait(int frames) {
        frame += frames;
        return *this;
    }
};

// Where the hero stands to speak to person `slot` of a map, read from the
// compiled people set and the built map file, so the tests follow the maps
// as they are redrawn: the nearest free cell beside the person (or across a
// shop counter), facing them.
std::string FacingSlot(const char* mapName, int slot) {
    int row = 0;
    while (MapTable[row].kind != MapKindEnd && std::strcmp(MapTable[row].name, mapName) != 0) ++row;
    EXPECT_NE(MapTable[row].kind, MapKindEnd) << mapName;
    const PersonSlot* set = PeopleSets[MapTable[row].peopleSet];
    const PersonSlot& p = set[slot];
    std::string file = MapTable[row].file;
    // Only the file's base name is kept, and it is looked up in the game's data folder.
    file = file.substr(file.rfind('/') + 1);
    std::string bytes = ReadFileBytes(std::string(TAMBERLO_DATA_DIR) + "/" + file);
    // Reads past the end give 0, so a missing file reads as a 0×0 map in which no cell is free.
    auto u8 = [&](size_t at) { return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0; };
    auto i32 = [&](size_t at) { return int(u8(at) | u8(at + 1) << 8 | u8(at + 2) << 16 | u8(at + 3) << 24); };
    // The same header that MapBytes writes: width at byte 8, height at 12, layer count at 18.
    const int width = i32(8), height = i32(12), layers = u8(18);
    // A three-layer file has the regions layer first, so the tiles start one layer later; overlay
    // follows the tiles.
    const size_t tiles = 20 + (layers == 3 ? size_t(width) * height : 0), overlay = tiles + size_t(width) * height;
    auto overlayAt = [&](int c, int r) { return u8(overlay + size_t(r) * width + c); };
    auto free = [&](int c, int r) {
        if (c < 0 || r < 0 || c >= width || r >= height) return false;
        int t = u8(tiles + size_t(r) * width + c), o = overlayAt(c, r);
        // A tile, or a nonzero overlay, whose value mod 16 is 8 or more blocks the cell: tile 24
        // (24 % 16 = 8) blocks, tile 23 does not.
        if (t % 16 >= 8 || (o != 0 && o % 16 >= 8 && o != 160 && o != 161)) return false;
        // A visible person standing on the cell also blocks it; the scan stops at the first
        // visible 255.
        for (int i = 0; i < kPeopleSlots && set[i].visible != 255; ++i)
            if (set[i].visible == 1 && set[i].x / 8 == c && set[i].y / 8 == r) return false;
        return true;
    };
    // Positions are in pixels, eight to a cell.
    const int col = p.x / 8, prow = p.y / 8;
    const struct {
        int dx, dy, face;
    } sides[] = {{0, 1, 2}, {0, -1, 3}, {1, 0, 0}, {-1, 0, 1}};
    // All four sides one cell away are tried before any side two cells away.
    for (int reach = 1; reach <= 2; ++reach)
        for (const auto& d : sides) {
            int c = col + d.dx * reach, r = prow + d.dy * reach;
            // Two cells away is allowed only across a cell beside the person whose overlay is 139.
            if (reach == 2 && overlayAt(col + d.dx, prow + d.dy) != 139) continue;
            if (free(c, r))
                return "scroll " + std::to_string(c * 8 - 80) + " " + std::to_string(r * 8 - 56) + "\nface " +
                       std::to_string(d.face) + "\n";
        }
    // With no free place the test fails, and the start script gets no position lines.
    ADD_FAILURE() << "no place to stand before person " << slot << " of " << mapName;
    return "";
}

Json Play(const Scenario& s, const std::string& start, const Keys& keys, int settle = 6) {
    // Runs until settle frames after the last press; the extra options name the game's own data
    // folder, so its real maps and people load.
    return s.Run(start, keys.text, keys.frame + settle, nullptr, "--data-dir " TAMBERLO_DATA_DIR);
}

long long Count(const Json& state, int item) {
    const Json& bag = state["Inventory"];
    // The first bag row holding the item gives the count; an item that is not held reads 0.
    for (int i = 0; i < bag.size(); ++i)
        if (*bag[i]["item"] == item) return *bag[i]["count"];
    return 0;
}

// First line of a dialogue of a block, as the conversation finds it.
int DialogueStart(int block, int n) {
    // Runs in the test process on its own store: the block's lines go into a cleared gs, and
    // FindDialogue gives the first line of dialogue n, to compare with the dumped LineIndex.
    for (int i = 0; i < kDialogueLineCount; ++i) gs.DialogueLines[i] = "";
    for (int i = 0; i < DialogueBlockSize(block); ++i) gs.DialogueLines[i] = DialogueBlock(block)[i];
    return FindDialogue(n);
}

// Item rows as they appear in the dump's Inventory.
constexpr int kHerb = 0, kWing = 6, kPowerSeed = 9, kThiefKey = 14, kCopperSword = 34, kAsura = 87;

}  // namespace

TEST(Shop, BuyingChargesOnlyForWhatFitsTheBag) {
    struct Case {
        int gold, herbsHeld;
        ConversationStep wantState;
        int wantGold, wantHerbs;
    };
    // With 1000 gold and three herbs, a herb at 10 leaves 990 and four herbs. With nine held, a
    // tenth is refused and nothing is charged. 5 gold cannot pay 10.
    const Case cases[] = {
        {1000, 3, ConversationStep::Bought, 990, 4},
        {1000, 9, ConversationStep::BagFull, 1000, 9},  // a tenth herb: no charge
        {5, 0, ConversationStep::BuyNoGold, 5, 0},
    };
    Scenario s;
    for (const Case& c : cases) {
        std::string start = "map クエール村\n" + FacingSlot("クエール村", 1) + "gold " + std::to_string(c.gold) + "\n";
        if (c.herbsHeld > 0) start += "item 薬草 " + std::to_string(c.herbsHeld) + "\n";
        // Talk, "買　う", the first item, "は　い".
        Json st = Play(s, start, Keys().Press("z", 4));
        EXPECT_EQ(*st["ModeFlags"]["conversationState"], c.wantState) << c.gold << "/" << c.herbsHeld;
        EXPECT_EQ(*st["Gold"], c.wantGold);
        EXPECT_EQ(Count(st, kHerb), c.wantHerbs);
        // The shop lists six rows in each case.
        EXPECT_EQ(*st["menus"]["shopCount"], 6);
    }
}

TEST(Shop, SellingPaysHalfAndRefusesOverflowAndKeyItems) {
    struct Case {
        const char* item;
        int itemRow, gold, decides;
        ConversationStep wantState;
        int wantGold, wantLeft;
    };
    // The sword sells for 49999, so 0 becomes 49999 and 50000 becomes 99999. 50001 would pass
    // 99999, so that sale is refused and the sword kept. The key is never bought: two decides
    // reach the refusal, and a third returns to the sell list.
    const Case cases[] = {
        {"阿修羅の剣", kAsura, 0, 3, ConversationStep::Sold, 49999, 0},
        {"阿修羅の剣", kAsura, 50000, 3, ConversationStep::Sold, 99999, 0},
        {"阿修羅の剣", kAsura, 50001, 3, ConversationStep::PurseFull, 50001, 1},
        {"盗賊の鍵", kThiefKey, 0, 2, ConversationStep::NotForSale, 0, 1},
        {"盗賊の鍵", kThiefKey, 0, 3, ConversationStep::SellAgain, 0, 1},  // back to the list
    };
    Scenario s;
    for (const Case& c : cases) {
        std::string start = "map クエール村\n" + FacingSlot("クエール村", 1) + "gold " + std::to_string(c.gold) + "\nitem " +
                            c.item + "\n";
        // Talk, "売　る", the first bag row, "は　い".
        Json st = Play(s, start, Keys().Press("z").Press("down").Press("z", c.decides));
        EXPECT_EQ(*st["ModeFlags"]["conversationState"], c.wantState) << c.item << " " << c.gold;
        EXPECT_EQ(*st["Gold"], c.wantGold);
        EXPECT_EQ(Count(st, c.itemRow), c.wantLeft);
    }
}

TEST(Shop, NothingToSellIsSaidAndLeft) {
    Scenario s;
    const std::string start = "map クエール村\n" + FacingSlot("クエール村", 1);
    Keys k;
    k.Press("z").Press("down").Press("z");  // talk, "売　る" with an empty bag
    EXPECT_EQ(*Play(s, start, k)["ModeFlags"]["conversationState"], ConversationStep::SellList);
    for (const char* leave : {"z", "x"}) {
        // Each leave key is tried after the same three presses; both z and x return to the
        // buy-or-sell choice with the cursor on row 1.
        Keys left = k;
        left.Press(leave);
        Json st = Play(s, start, left);
        EXPECT_EQ(*st["ModeFlags"]["conversationState"], ConversationStep::ShopWelcome) << leave;
        EXPECT_EQ(*st["cursorIndex"], 1) << leave;  // on "売　る"
    }
}

// Cancel in a list goes back to the buy-or-sell choice, on the row that led
// there; cancel there ends the visit.
TEST(Shop, CancelInAListReturnsToBuyOrSell) {
    struct Case {
        const char* what;
        Keys keys;
        ConversationStep wantState;
        int wantCursor;
    };
    // Cursor 0 is the buy row and 1 the sell row; -1 skips the cursor check for the farewell case.
    const Case cases[] = {
        {"buy list", Keys().Press("z", 2).Press("down").Press("x"), ConversationStep::ShopWelcome, 0},
        {"buy list after a purchase", Keys().Press("z", 4).Press("z").Press("x"), ConversationStep::ShopWelcome, 0},
        {"sell list", Keys().Press("z").Press("down").Press("z").Press("x"), ConversationStep::ShopWelcome, 1},
        {"sell list after a sale", Keys().Press("z").Press("down").Press("z", 3).Press("z").Press("x"),
         ConversationStep::ShopWelcome, 1},
        {"then cancel at the choice", Keys().Press("z", 2).Press("x", 2), ConversationStep::ShopFarewell, -1},
    };
    Scenario s;
    const std::string start = "map クエール村\n" + FacingSlot("クエール村", 1) + "gold 1000\nitem 薬草 3\n";
    for (const Case& c : cases) {
        Json st = Play(s, start, c.keys);
        EXPECT_EQ(*st["ModeFlags"]["conversationState"], c.wantState) << c.what;
        if (c.wantCursor >= 0) {
            EXPECT_EQ(*st["cursorIndex"], c.wantCursor) << c.what;
        }
    }
}

// Gear nobody travelling can wear: the shop asks first; yes goes on to the
// price, no back to the list with nothing paid.
TEST(Shop, GearNobodyCanWearIsAskedAbout) {
    const int dress = FindItemByName("皮のドレス"), sword = FindItemByName("銅の剣");
    const int dressPrice = ItemTable[dress].price;
    // The first member row from 1 that is not barred from the dress, used as a companion who can
    // wear it.
    int wearer = 1;
    while (ItemTable[dress].equipBars[wearer] == kBarred) ++wearer;
    struct Case {
        const char* what;
        std::string party;
        Keys keys;
        ConversationStep wantState;
        int wantGold, wantDresses;
    };
    // Talk, "買　う", down to the row, decide.
    auto toRow = [](int row) { return Keys().Press("z", 2).Press("down", row).Press("z"); };
    const std::string alone;
    const std::string withWearer = "companion " + std::to_string(wearer) + "\n";
    // In this shop row 4 is the dress and row 2 the sword. With 100 gold, only a confirmed
    // purchase of the dress charges its price, and no case ever buys the sword.
    const Case cases[] = {
        {"asked", alone, toRow(4), ConversationStep::BuyWarning, 100, 0},
        {"yes: the price", alone, toRow(4).Press("z"), ConversationStep::BuyQuestion, 100, 0},
        {"yes, yes: bought", alone, toRow(4).Press("z", 2), ConversationStep::Bought, 100 - dressPrice, 1},
        {"no: back to the list", alone, toRow(4).Press("down").Press("z"), ConversationStep::BuyAgain, 100, 0},
        {"cancel: back to the list", alone, toRow(4).Press("x"), ConversationStep::BuyAgain, 100, 0},
        {"a companion wears it", withWearer, toRow(4), ConversationStep::BuyQuestion, 100, 0},
        {"a sword the hero wears", alone, toRow(2), ConversationStep::BuyQuestion, 100, 0},
    };
    Scenario s;
    for (const Case& c : cases) {
        std::string start = "map クエール村\n" + FacingSlot("クエール村", 2) + "gold 100\n" + c.party;
        Json st = Play(s, start, c.keys);
        EXPECT_EQ(*st["ModeFlags"]["conversationState"], c.wantState) << c.what;
        EXPECT_EQ(*st["Gold"], c.wantGold) << c.what;
        EXPECT_EQ(Count(st, dress), c.wantDresses) << c.what;
        EXPECT_EQ(Count(st, sword), 0) << c.what;
    }
}

TEST(Inn, TheNightRestoresTheLivingOnly) {
    Scenario s;
    // The hp and mp lines give a row, a current value and a maximum; companion 2 starts at 0 HP.
    std::string start = "map クエール村\n" + FacingSlot("クエール村", 0) +
                        "gold 100\nhp 0 10 60\nmp 0 0 20\ncompanion 2\nhp 2 0 40\nmp 2 3 30\n";
    Keys k;
    k.Press("z").Press("z").Wait(200);  // talk, "は　い", the night
    Json night = Play(s, start, k);
    EXPECT_EQ(*night["ModeFlags"]["conversationState"], ConversationStep::InnThanks);
    EXPECT_EQ(*night["ModeFlags"]["transitionState"], 0);
    // The night costs 5. The hero is filled to 60 and 20, while the fallen companion keeps 0 HP
    // and 3 MP.
    EXPECT_EQ(*night["Gold"], 95);
    EXPECT_EQ(*night["party"][0]["hp"], 60);
    EXPECT_EQ(*night["party"][0]["mp"], 20);
    EXPECT_EQ(*night["party"][2]["hp"], 0);
    EXPECT_EQ(*night["party"][2]["mp"], 3);
    // One more decide closes the conversation.
    k.Press("z");
    Json done = Play(s, start, k);
    EXPECT_EQ(*done["ModeFlags"]["conversationState"], 0);
    EXPECT_EQ(*done["FrameWait"], 16);

    // "いいえ" says goodbye; a cancel leaves at once; no gold, no night.
    Json no = Play(s, start, Keys().Press("z").Press("down").Press("z"));
    EXPECT_EQ(*no["ModeFlags"]["conversationState"], ConversationStep::InnDeclined);
    Json cancel = Play(s, start, Keys().Press("z").Press("x"));
    EXPECT_EQ(*cancel["ModeFlags"]["conversationState"], 0);
    EXPECT_EQ(*cancel["Gold"], 100);
    // 4 gold is one short of the 5 a night costs.
    Json poor = Play(s, "map クエール村\n" + FacingSlot("クエール村", 0) + "gold 4\n", Keys().Press("z", 2));
    EXPECT_EQ(*poor["ModeFlags"]["conversationState"], ConversationStep::InnNoGold);
    EXPECT_EQ(*poor["Gold"], 4);
}

TEST(Church, RevivesAFallenCompanionForTwentyGoldPerLevel) {
    Scenario s;
    // ルル joins at level 13.
    std::string start = "map クエール村\n" + FacingSlot("クエール村", 3) + "companion 6\nhp 6 0 80\n";
    Keys k;
    k.Press("z").Press("down").Press("z").Press("z").Wait(600);  // talk, pick her, "は　い", the fanfare
    Json st = Play(s, start + "gold 300\n", k);
    EXPECT_EQ(*st["party"][6]["level"], 13);
    // 13 × 20 = 260, so 300 leaves 40 and she rises with 1 HP; 259 is one short and changes
    // nothing.
    EXPECT_EQ(*st["Gold"], 40);
    EXPECT_EQ(*st["party"][6]["hp"], 1);
    EXPECT_EQ(*st["ModeFlags"]["conversationState"], ConversationStep::Revived);
    EXPECT_EQ(*st["ModeFlags"]["transitionState"], 0);

    Json poor = Play(s, start + "gold 259\n", Keys().Press("z").Press("down").Press("z").Press("z"));
    EXPECT_EQ(*poor["ModeFlags"]["conversationState"], ConversationStep::ChurchNoGold);
    EXPECT_EQ(*poor["Gold"], 259);
    EXPECT_EQ(*poor["party"][6]["hp"], 0);

    // Deciding on the first row picks the living hero, which the church refuses.
    Json living = Play(s, start + "gold 300\n", Keys().Press("z").Press("z"));  // the hero is alive
    EXPECT_EQ(*living["ModeFlags"]["conversationState"], ConversationStep::NotDead);

    // Without a companion the church answers at the first talk.
    Json alone = Play(s, "map クエール村\n" + FacingSlot("クエール村", 3), Keys().Press("z"));
    EXPECT_EQ(*alone["ModeFlags"]["conversationState"], ConversationStep::ChurchAlone);
}

TEST(Hideout, LeavingAFallenCompanionShowsHerLyingThere) {
    Scenario s;
    std::string start = "map アジト\n" + FacingSlot("アジト", 2) + "companion 1\nhp 1 0 40\n";
    Json st = Play(s, start, Keys().Press("z").Press("down").Press("z"));  // talk, "預ける"
    EXPECT_EQ(*st["ModeFlags"]["conversationState"], ConversationStep::LeftBehind);
    // Once the companion is left: partyMode 1 and no companion row.
    EXPECT_EQ(*st["partyMode"], 1);
    EXPECT_EQ(*st["companionRow"], -1);
    EXPECT_EQ(*st["people"][3]["visible"], 0);   // マリサ standing
    EXPECT_EQ(*st["people"][12]["visible"], 1);  // マリサ lying

    // Taking a heroine along: the list holds those who joined.
    Json take = Play(s, "map アジト\n" + FacingSlot("アジト", 2) + "joined 1 1\njoined 2 1\n",
                     Keys().Press("z").Press("z").Press("down").Press("z"));
    EXPECT_EQ(*take["ModeFlags"]["conversationState"], ConversationStep::TakenAlong);
    // Two heroines have joined; the down picks the second, row 2, and partyMode becomes 2.
    EXPECT_EQ(*take["companionRow"], 2);
    EXPECT_EQ(*take["partyMode"], 2);
    EXPECT_EQ(*take["people"][4]["visible"], 0);  // she walks with the hero now
    EXPECT_EQ(*take["people"][3]["visible"], 1);
}

TEST(Wedding, AnswersByPartyAndDoublesBothMembers) {
    Scenario s;
    // In the church's dialogue block, 3 answers a lone hero, 2 follows a refusal and 4 follows the
    // wedding.
    const int kBlock = 21;
    std::string church = "map 教会\n" + FacingSlot("教会", 0);
    Keys ask;
    ask.Press("z", 4).Wait(2);  // talk and read the three pages up to the question

    Keys yes = ask;
    yes.Press("z");
    Json alone = Play(s, church + "hp 0 30 40\n", yes);
    EXPECT_EQ(*alone["ModeFlags"]["conversationState"], ConversationStep::LastPage);
    EXPECT_EQ(*alone["LineIndex"], DialogueStart(kBlock, 3));
    EXPECT_EQ(*alone["married"], 0);
    // Alone, nothing changes: not married, and maxHp still 40.
    EXPECT_EQ(*alone["party"][0]["maxHp"], 40);

    Keys declined = ask;
    declined.Press("x").Press("z");  // a cancel, then decide: no
    Json no = Play(s, church + "companion 1\n", declined);
    EXPECT_EQ(*no["ModeFlags"]["conversationState"], ConversationStep::LastPage);
    EXPECT_EQ(*no["LineIndex"], DialogueStart(kBlock, 2));

    Keys wed = yes;
    wed.Press("z").Wait(600);
    // Both maxima double while current values stay: the hero goes from 40 to 80 HP and 10 to 20
    // MP, the companion from 50 to 100 and 8 to 16, and the 30 and 20 HP are kept.
    std::string couple = church + "hp 0 30 40\nmp 0 5 10\ncompanion 1\nhp 1 20 50\nmp 1 4 8\n";
    Json st = Play(s, couple, wed);
    EXPECT_EQ(*st["married"], 1);
    EXPECT_EQ(*st["party"][1]["joined"], 2);
    EXPECT_EQ(*st["party"][0]["maxHp"], 80);
    EXPECT_EQ(*st["party"][0]["hp"], 30);
    EXPECT_EQ(*st["party"][0]["maxMp"], 20);
    EXPECT_EQ(*st["party"][1]["maxHp"], 100);
    EXPECT_EQ(*st["party"][1]["hp"], 20);
    EXPECT_EQ(*st["party"][1]["maxMp"], 16);
    EXPECT_EQ(*st["party"][1]["attack"] - *st["party"][1]["baseAttack"],
              *alone["party"][1]["attack"] - *alone["party"][1]["baseAttack"]);  // gear bonuses unchanged
    EXPECT_EQ(*st["ModeFlags"]["conversationState"], ConversationStep::LastPage);
    EXPECT_EQ(*st["LineIndex"], DialogueStart(kBlock, 4));
}

TEST(StoryTalk, RudomanAsksThreeTimesThenGivesUp) {
    Scenario s;
    std::string start = "map ルドマン城\n" + FacingSlot("ルドマン城", 0);
    Keys k;
    k.Press("z", 2).Wait(2).Press("down").Press("z");  // talk, the second page, "いいえ"
    // His answer is his next question: asked at once on its page, shown once.
    Json first = Play(s, start, k);
    // Each no moves him on to the next question, dialogue 2 then 4, each already open for a
    // choice. The third no gives his last word at dialogue 6. Closing resets him to dialogue 0
    // with the dinner flag still 0.
    EXPECT_EQ(*first["people"][0]["dialogueNumber"], 2);
    EXPECT_EQ(*first["ModeFlags"]["conversationState"], ConversationStep::QuestionChoice);
    EXPECT_EQ(*first["LineIndex"], DialogueStart(11, 2));
    k.Press("down").Press("z");
    Json second = Play(s, start, k);
    EXPECT_EQ(*second["people"][0]["dialogueNumber"], 4);
    EXPECT_EQ(*second["ModeFlags"]["conversationState"], ConversationStep::QuestionChoice);
    EXPECT_EQ(*second["LineIndex"], DialogueStart(11, 4));
    k.Press("down").Press("z");
    Json third = Play(s, start, k);
    EXPECT_EQ(*third["ModeFlags"]["conversationState"], ConversationStep::AnsweredNo);  // his last word
    EXPECT_EQ(*third["LineIndex"], DialogueStart(11, 6));
    k.Press("z");
    Json last = Play(s, start, k);
    EXPECT_EQ(*last["people"][0]["dialogueNumber"], 0);
    EXPECT_EQ(*last["ModeFlags"]["conversationState"], 0);
    EXPECT_EQ(*last["eventFlags"][kFlagDinner], 0);
}

TEST(StoryTalk, QuestionCancelledCountsAsNo) {
    Scenario s;
    std::string start = "map 祠１\ncompanion 1\nhp 1 30 30\n" + FacingSlot("祠１", 1);
    Keys ask;
    ask.Press("z").Wait(2);
    Keys cancelled = ask;
    // x at the question answers no: dialogue 3 of block 3, and later the blessing flag stays 0
    // with no transition.
    cancelled.Press("x");
    Json no = Play(s, start, cancelled);
    EXPECT_EQ(*no["ModeFlags"]["conversationState"], ConversationStep::AnsweredNo);
    EXPECT_EQ(*no["LineIndex"], DialogueStart(3, 3));
    cancelled.Press("z");
    Json after = Play(s, start, cancelled);
    EXPECT_EQ(*after["eventFlags"][kFlagMarisaBlessed], 0);
    EXPECT_EQ(*after["ModeFlags"]["transitionState"], 0);

    Keys yes = ask;
    yes.Press("z", 2);
    // A settle of 1 takes the dump as soon as the blessing starts its scene, number 2.
    Json blessed = Play(s, start, yes, 1);
    EXPECT_EQ(*blessed["eventFlags"][kFlagMarisaBlessed], 1);
    EXPECT_EQ(*blessed["sceneNumber"], 2);
}

// A shrine offers a heroine's blessing only while she travels with the hero,
// and either end of a shrine's tunnel can give what it offers.
TEST(StoryTalk, ShrineBlessingsGoWithTheirHeroineAtEitherEnd) {
    struct Case {
        const char* map;
        int slot;
        const char* party;
        int flag, scene;  // scene 0: no blessing
    } cases[] = {
        {"祠１", 1, "", kFlagMarisaBlessed, 0},                           // a lone hero
        {"祠１", 1, "companion 2\nhp 2 30 30\n", kFlagMarisaBlessed, 0},  // another heroine along
        {"祠２", 1, "companion 1\nhp 1 30 30\n", kFlagMarisaBlessed, 2},
        {"祠６", 0, "companion 2\nhp 2 30 30\n", kFlagMineaBlessed, 6},
        {"祠６", 2, "companion 3\nhp 3 30 30\n", kFlagManyaBlessed, 11},
        {"祠７", 0, "companion 4\nhp 4 30 30\n", kFlagLuidaBlessed, 18},
        {"祠１０", 0, "companion 5\nhp 5 30 30\n", kFlagBiancaBlessed, 23},
        {"祠１２", 0, "companion 6\nhp 6 30 30\n", kFlagLuluBlessed, 28},
        {"祠１１", 0, "joined 6 1\nhp 6 30 30\ncompanion 2\nhp 2 30 30\n", kFlagLuluBlessed, 0},  // ルル at home
    };
    // A new Scenario for each case, so each run has its own folder.
    for (const Case& c : cases) {
        Scenario s;
        std::string start = std::string("map ") + c.map + "\n" + c.party + FacingSlot(c.map, c.slot);
        // Talk, "は　い" (the cursor's first row), the answer; more presses
        // fall into the fade of a blessing or only talk again.
        Json j = Play(s, start, Keys().Press("z", 5), 1);
        const std::string what = std::string(c.map) + " " + c.party;
        // The flag is set exactly when a scene is expected; otherwise no transition may have
        // started.
        EXPECT_EQ(*j["eventFlags"][c.flag], c.scene ? 1 : 0) << what;
        if (c.scene) {
            EXPECT_EQ(*j["sceneNumber"], c.scene) << what;
        } else {
            EXPECT_EQ(*j["ModeFlags"]["transitionState"], 0) << what;
        }
    }
}

TEST(StoryTalk, TheCaptainGivesTheShipOnlyAfterKandata) {
    Scenario s;
    std::string start = "map トミナの街\n" + FacingSlot("トミナの街", 4);
    Json before = Play(s, start, Keys().Press("z", 2));
    EXPECT_EQ(*before["ModeFlags"]["conversationState"], 0);
    EXPECT_EQ(*before["ship"]["available"], 0);
    // With KandataBeaten set in the start script, the same two presses place the ship at 1016,
    // 704.
    Json after = Play(s, start + "flag KandataBeaten 1\n", Keys().Press("z", 2));
    EXPECT_EQ(*after["ship"]["available"], 1);
    EXPECT_EQ(*after["ship"]["x"], 1016);
    EXPECT_EQ(*after["ship"]["y"], 704);
}

TEST(FieldMenu, WingWarpsToAListedTownWithItsVehicles) {
    Scenario s;
    // Walk into "オルドの街" from the world map, which adds it to the list.
    std::string start = "map 0\nscroll 200 440\nface 0\nhp 0 50 50\nunlock\nitem キラメの翼 2\n";
    Keys full(150);  // menu, 道具, the wing, the second town
    full.Press("x").Press("z").Press("z").Press("down").Press("z");
    // Left is held from frame 0 and let go at 8, walking into the town before the menu presses
    // begin at frame 150.
    std::string input = "0 left\n8\n" + full.text;
    // Runs one frame past the last press, to see the choice before it is carried out.
    Json chosen = s.Run(start, input, full.frame + 1, nullptr, "--data-dir " TAMBERLO_DATA_DIR);
    // Two towns are listed, maps 1 and 8; the second is chosen, so the destination is 8.
    EXPECT_EQ(*chosen["warpCount"], 2);
    EXPECT_EQ(*chosen["warpMaps"][0], 1);
    EXPECT_EQ(*chosen["warpMaps"][1], 8);
    EXPECT_EQ(*chosen["ModeFlags"]["warpState"], WarpStep::Chosen);
    EXPECT_EQ(*chosen["WarpDestination"], 8);
    // Confirming and then waiting 200 frames lands the party; this run stops at the final frame
    // with no settle.
    full.Press("z").Wait(200);
    Json landed = s.Run(start, "0 left\n8\n" + full.text, full.frame, nullptr, "--data-dir " TAMBERLO_DATA_DIR);
    EXPECT_EQ(*landed["mapNumber"], 0);
    EXPECT_EQ(*landed["scrollX"], 184);
    EXPECT_EQ(*landed["scrollY"], 440);
    EXPECT_EQ(*landed["ship"]["x"], 272);
    EXPECT_EQ(*landed["ship"]["y"], 536);
    EXPECT_EQ(*landed["airship"]["x"], 256);
    EXPECT_EQ(*landed["airship"]["y"], 488);
    EXPECT_EQ(*landed["ModeFlags"]["menuState"], 0);
    // One of the two wings was used.
    EXPECT_EQ(Count(landed, kWing), 1);
}

TEST(FieldMenu, EquippingAndTakingOffRecomputeTheStatistics) {
    Scenario s;
    std::string start = "map クエール村\nscroll 0 0\nitem 銅の剣\n";
    Keys k;
    k.Press("x").Press("down", 2).Press("z").Wait(2).Press("z", 3);  // menu, 装備, weapon, 装備, the sword
    Json worn = Play(s, start, k);
    EXPECT_EQ(*worn["ModeFlags"]["menuState"], MenuStep::EquipPage);
    EXPECT_EQ(*worn["ModeFlags"]["equipState"], EquipStep::Slots);
    EXPECT_EQ(*worn["party"][0]["equipment"][0], kCopperSword);
    // The copper sword adds 15 attack and leaves the bag; taking it off puts it back and removes
    // the bonus.
    EXPECT_EQ(*worn["party"][0]["attack"], *worn["party"][0]["baseAttack"] + 15);
    EXPECT_EQ(Count(worn, kCopperSword), 0);
    k.Press("z").Press("down").Press("z");  // weapon, 外す
    Json off = Play(s, start, k);
    EXPECT_EQ(*off["party"][0]["equipment"][0], -1);
    EXPECT_EQ(*off["party"][0]["attack"], *off["party"][0]["baseAttack"]);
    EXPECT_EQ(Count(off, kCopperSword), 1);
}

TEST(FieldMenu, AnEmptyBagOrSpellListIsLeftByDecideOrCancel) {
    // A new hero carries nothing and knows no spell yet.
    Scenario s;
    const std::string start = "map クエール村\nscroll 0 0\n";
    struct Case {
        int command;  // 0 道具, 1 呪文 (the hero alone is the caster at once)
        const char* leave;
    };
    // Four cases: items and spells, each left by decide and by cancel; the menu returns to
    // Commands on the command's own row.
    for (const Case c : {Case{0, "z"}, Case{0, "x"}, Case{1, "z"}, Case{1, "x"}}) {
        SCOPED_TRACE(std::to_string(c.command) + c.leave);
        Keys k;
        k.Press("x").Press("down", c.command).Press("z");
        Json open = Play(s, start, k);
        EXPECT_EQ(*open["ModeFlags"]["menuState"], c.command == 0 ? MenuStep::ItemPage : MenuStep::SpellPage);
        EXPECT_EQ(*open["ModeFlags"][c.command == 0 ? "fieldItemState" : "fieldSpellState"], PageStep::List);
        Json left = Play(s, start, k.Press(c.leave));
        EXPECT_EQ(*left["ModeFlags"]["menuState"], MenuStep::Commands);
        EXPECT_EQ(*left["ModeFlags"]["fieldItemState"], 0);
        EXPECT_EQ(*left["ModeFlags"]["fieldSpellState"], 0);
        EXPECT_EQ(*left["cursorIndex"], c.command);
    }
}

TEST(FieldMenu, GrowthSeedRaisesItsValue) {
    Scenario s;
    std::string start = "map クエール村\nscroll 0 0\nitem 力の種 2\n";
    // A run with no keys gives the numbers before the seed.
    Json before = Play(s, start, Keys());
    Json st = Play(s, start, Keys().Press("x").Press("z", 3));  // menu, 道具, the seed, use it
    EXPECT_EQ(*st["ModeFlags"]["fieldItemState"], PageStep::Result);
    // The seed adds 1 to 3 to both base and shown attack, leaves defence as it was, and uses up
    // one of the two seeds.
    long long amount = *st["menus"]["GrowthAmount"];
    EXPECT_GE(amount, 1);
    EXPECT_LE(amount, 3);
    EXPECT_EQ(*st["party"][0]["baseAttack"], *before["party"][0]["baseAttack"] + amount);
    EXPECT_EQ(*st["party"][0]["attack"], *before["party"][0]["attack"] + amount);
    EXPECT_EQ(*st["party"][0]["baseDefence"], *before["party"][0]["baseDefence"]);
    EXPECT_EQ(Count(st, kPowerSeed), 1);
}

TEST(FieldMenu, AFallenHeroAloneCanLeaveTheSpellCommand) {
    Scenario s;
    // With hp 0 0 50, the lone hero has fallen.
    std::string start = "map クエール村\nscroll 0 0\nhp 0 0 50\n";
    Json dead = Play(s, start, Keys().Press("x").Press("down").Press("z"));
    EXPECT_EQ(*dead["ModeFlags"]["menuState"], MenuStep::DeadCaster);
    Json back = Play(s, start, Keys().Press("x").Press("down").Press("z").Press("x"));
    EXPECT_EQ(*back["ModeFlags"]["menuState"], MenuStep::Commands);
    // One cancel returns to the commands on 呪文, row 1; a second one closes the menu.
    EXPECT_EQ(*back["cursorIndex"], 1);
    Json closed = Play(s, start, Keys().Press("x").Press("down").Press("z").Press("x", 2));
    EXPECT_EQ(*closed["ModeFlags"]["menuState"], 0);
    EXPECT_EQ(*closed["FrameWait"], 16);
}

TEST(StoryTalk, AHeroineAtTheHideoutOffersHerSceneToAFreeLivingHero) {
    struct Case {
        const char* what;
        const char* extra;
        int wantLine;  // dialogue of block 1 on screen after "は　い"
        int wantScene;
    };
    // The hero is free, fallen or married. Only a free, living hero gets her scene (3); the other
    // two get other dialogues of block 1 and no scene (-1).
    const Case cases[] = {
        {"free", "", 11, 3},
        {"fallen", "hp 0 0 50\n", 46, -1},
        {"married", "married 1\n", 34, -1},
    };
    Scenario s;
    for (const Case& c : cases) {
        std::string start = "map アジト\n" + FacingSlot("アジト", 3) + "joined 1 1\n" + c.extra;
        Keys k;
        k.Press("z").Wait(2).Press("z");  // talk, "は　い"
        Json answered = Play(s, start, k);
        EXPECT_EQ(*answered["ModeFlags"]["conversationState"], ConversationStep::AnsweredYes) << c.what;
        EXPECT_EQ(*answered["LineIndex"], DialogueStart(1, c.wantLine)) << c.what;
        k.Press("z");
        // A settle of 1 takes the dump in the frame the fade begins.
        Json st = Play(s, start, k, 1);
        EXPECT_EQ(*st["sceneNumber"], c.wantScene) << c.what;
        // The scene's fade has begun (90, then 92 in the same frame), or nothing has.
        EXPECT_EQ(*st["ModeFlags"]["transitionState"] != 0, c.wantScene >= 0) << c.what;
    }
}
