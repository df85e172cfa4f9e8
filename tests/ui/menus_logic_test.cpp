// Rules of the menus and services checked directly on the store: dialogue
// stepping, the shop table, growth caps, equipment candidates and the
// refusals that must leave gold and goods untouched.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_state.h"
#include "core/input.h"
#include "front/new_game.h"
#include "data/items.h"
#include "data/spells.h"
#include "data/stats.h"
#include "ui/conversation.h"
#include "ui/equipment_page.h"
#include "ui/field_menu.h"
#include "ui/services.h"
#include "ui/shops.h"
#include "ui/windows.h"
#include "world/map_loader.h"
#include "world/story_flags.h"
#include "world/transition.h"

namespace {

// Every test starts here: a blank store, a new game's party and goods, and the shop lists
// resolved, which ShopItem and ShopItemCount read.
void Fresh() {
    InitGameState();
    ResetNewGame();
    ResolveShopLists();
}

void Lines(std::initializer_list<const char*> lines) {
    // All lines are cleared first, so nothing from an earlier test remains after the given ones.
    for (const char*& l : gs.DialogueLines) l = "";
    int i = 0;
    for (const char* l : lines) gs.DialogueLines[i++] = l;
}

// One frame of a conversation: logic, then drawing (which pages the text).
void Frame(bool decide = false, bool cancel = false) {
    // Each press lasts only this one frame and is cleared at the end, so a decide never repeats on
    // the next call.
    gs.buttonPressed[kDecideButton] = decide ? 1 : 0;
    gs.buttonPressed[kCancelButton] = cancel ? 1 : 0;
    RunConversation();
    DrawConversationScreen();
    gs.buttonPressed[kDecideButton] = gs.buttonPressed[kCancelButton] = 0;
}

}  // namespace

// Ten lines: the first page shows seven and a decide moves LineIndex to 7. The last three end at
// END; a further decide closes the conversation, and one more frame returns it to Idle.
TEST(Dialogue, TenLinesPageSevenThenThree) {
    Fresh();
    Lines({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "END", "ALL END"});
    gs.speakerSlot = 0;
    gs.people[0] = PersonSlot{1, 0, {0, 0}, 0, 0, 0, 0, 0, 0, 0};
    // visible 255 ends a people list (FacingSlot's scan stops there), so slot 0 is the only
    // person.
    gs.people[1].visible = 255;
    gs.conversationState = ConversationStep::Start;
    Frame();
    EXPECT_EQ(gs.conversationState, ConversationStep::Talk);
    EXPECT_EQ(gs.FrameWait, 96);
    EXPECT_EQ(gs.PageLineCount, 7);
    Frame(true);
    EXPECT_EQ(gs.LineIndex, 7);
    EXPECT_EQ(gs.PageLineCount, 0);  // the page of three ends at "END"
    Frame(true);
    EXPECT_EQ(gs.conversationState, ConversationStep::Closing);
    Frame();
    EXPECT_EQ(gs.conversationState, ConversationStep::Idle);
    EXPECT_EQ(gs.FrameWait, 16);
}

TEST(Shops, TwentyOneListsResolveCompletely) {
    Fresh();
    // The row count of each of the kShopCount shops; a mismatch names the shop.
    const int counts[kShopCount] = {6, 9, 6, 6, 6, 9, 6, 8, 9, 2, 3, 8, 10, 9, 9, 8, 6, 8, 9, 10, 9};
    for (int s = 0; s < kShopCount; ++s) {
        EXPECT_EQ(ShopItemCount(s), counts[s]) << "shop " << s;
        for (int r = 0; r < ShopItemCount(s); ++r) EXPECT_GE(ShopItem(s, r), 0) << "shop " << s << " row " << r;
    }
    // The later item shops keep the everyday seven in front.
    for (int r = 0; r < 7; ++r) EXPECT_EQ(ShopItem(11, r), ShopItem(7, r));
    EXPECT_EQ(ShopItem(11, 7), FindItemByName("力の指輪"));
    EXPECT_EQ(ShopItem(19, 9), FindItemByName("星降る腕輪"));
    // Shop 0 has six rows, so index 6 lies past its end and reads -1.
    EXPECT_EQ(ShopItem(0, 6), -1);
    // A revival costs 20 gold per level of the member revived.
    EXPECT_EQ(ChurchPrice(6), gs.party[6].level * 20);
}

TEST(ItemPage, SeedIsCappedAt999AndReportsWhatItAdded) {
    Fresh();
    gs.menuState = MenuStep::ItemPage;
    gs.fieldItemState = PageStep::List;
    AddItem(FindItemByName("力の種"));
    // One short of the cap: the gain is clipped at 999, and GrowthAmount reports the 1 actually
    // added.
    gs.party[0].baseAttack = 998;
    // cursorY 44 is the first bag row; rows lie 20 apart (64 is the second).
    gs.cursorY = 44;
    gs.buttonPressed[kDecideButton] = 1;
    RunItemPage();  // the hero alone: straight to the use message
    EXPECT_EQ(gs.fieldItemState, PageStep::Using);
    RunItemPage();
    EXPECT_EQ(gs.fieldItemState, PageStep::Result);
    EXPECT_EQ(gs.party[0].baseAttack, 999);
    EXPECT_EQ(gs.party[0].attack, 999);
    EXPECT_EQ(gs.GrowthAmount, 1);
    // The only seed was used up, so its bag row empties to item -1.
    EXPECT_EQ(gs.Inventory[0].item, -1);
}

TEST(ItemPage, RefusalsKeepTheItem) {
    struct Case {
        const char* item;
        int hp, maxHp, mp, maxMp;
        uint8_t poisoned;
        int wantState;
    };
    // Each case starts fresh with one item and the hero at the given HP and MP, and every refusal
    // must leave that item's count at 1. The last case is accepted and reaches Using, but nothing
    // is spent before the use is confirmed.
    const Case cases[] = {
        {"薬草", 50, 50, 0, 10, 0, ItemPageStep::NotNeeded},
        {"薬草", 0, 50, 0, 10, 0, ItemPageStep::TargetDown},
        {"魔法の粉", 5, 50, 10, 10, 0, ItemPageStep::NotNeeded},
        {"世界樹の葉", 5, 50, 0, 10, 0, ItemPageStep::TargetUp},
        {"毒消し草", 5, 50, 0, 10, 0, ItemPageStep::NotNeeded},
        {"毒消し草", 0, 50, 0, 10, 1, ItemPageStep::TargetDown},
        {"銅の剣", 5, 50, 0, 10, 0, ItemPageStep::NotUsable},
        {"盗賊の鍵", 5, 50, 0, 10, 0, ItemPageStep::NotUsable},
        {"薬草", 20, 50, 0, 10, 0, PageStep::Using},
    };
    for (const Case& c : cases) {
        Fresh();
        gs.menuState = MenuStep::ItemPage;
        gs.fieldItemState = PageStep::List;
        AddItem(FindItemByName(c.item));
        CharacterRecord& h = gs.party[0];
        h.hp = c.hp, h.maxHp = c.maxHp, h.mp = c.mp, h.maxMp = c.maxMp, h.poisoned = c.poisoned;
        gs.cursorY = 44;
        gs.buttonPressed[kDecideButton] = 1;
        RunItemPage();
        EXPECT_EQ(gs.fieldItemState, c.wantState) << c.item << " hp " << c.hp;
        EXPECT_EQ(gs.Inventory[0].count, 1) << c.item;
    }
}

TEST(ItemPage, DecideOnAnEmptyRowDoesNothing) {
    Fresh();
    gs.menuState = MenuStep::ItemPage;
    gs.fieldItemState = PageStep::List;
    AddItem(FindItemByName("薬草"));
    gs.cursorY = 64;  // the second row: empty
    gs.buttonPressed[kDecideButton] = 1;
    RunItemPage();
    EXPECT_EQ(gs.fieldItemState, PageStep::List);
    EXPECT_EQ(gs.menuState, MenuStep::ItemPage);
}

TEST(ItemPage, AHealReportsWhatItRestored) {
    struct Case {
        const char* item;
        int hp, mp;  // of 50 and of 10
        int want;
    };
    // HealAmount is what was restored, not the item's full power: 47 of 50 takes only 3, 10 of 50
    // takes 30, MP 8 of 10 takes 2, and 49 of 50 takes 1.
    const Case cases[] = {{"薬草", 47, 0, 3}, {"薬草", 10, 0, 30}, {"魔法の粉", 50, 8, 2}, {"超薬草", 49, 0, 1}};
    for (const Case& c : cases) {
        Fresh();
        gs.menuState = MenuStep::ItemPage;
        gs.fieldItemState = PageStep::List;
        AddItem(FindItemByName(c.item));
        CharacterRecord& h = gs.party[0];
        h.hp = c.hp, h.maxHp = 50, h.mp = c.mp, h.maxMp = 10;
        gs.cursorY = 44;
        for (int press = 0; press < 2; ++press) {  // choose, then confirm the use
            gs.buttonPressed[kDecideButton] = 1;
            RunItemPage();
        }
        EXPECT_EQ(gs.fieldItemState, PageStep::Result) << c.item;
        EXPECT_EQ(gs.HealAmount, c.want) << c.item << " " << c.hp;
    }

    // "ホホイミ" (25) on the hero three short of his 30.
    Fresh();
    gs.menuState = MenuStep::SpellPage;
    gs.fieldSpellState = PageStep::List;
    gs.ActorRow = 0;
    CharacterRecord& h = gs.party[0];
    h.spells[0] = FindSpellByName("ホホイミ");
    h.spellCount = 1;
    // At 27 of 30, the spell's 25 is clipped to the missing 3.
    h.hp = 27, h.maxHp = 30, h.mp = 10, h.maxMp = 10;
    gs.cursorY = 44;
    for (int press = 0; press < 2; ++press) {
        gs.buttonPressed[kDecideButton] = 1;
        RunSpellPage();
    }
    EXPECT_EQ(gs.fieldSpellState, PageStep::Result);
    EXPECT_EQ(h.hp, 30);
    EXPECT_EQ(gs.HealAmount, 3);
}

TEST(Equipment, CandidatesFollowTheSlotAndTheBars) {
    Fresh();
    for (const char* n : {"銅の剣", "鉄の爪", "皮の鎧", "鉄の爪"}) AddItem(FindItemByName(n));
    gs.ActorRow = 0;  // the hero may not wear claws
    // EquipSlot 1 is the slot kept in equipment[0]; the bag holds a sword, two claws and armour.
    gs.EquipSlot = 1;
    BuildEquipCandidates();
    EXPECT_EQ(gs.EquipCandidates[0].item, FindItemByName("銅の剣"));
    EXPECT_EQ(gs.EquipCandidates[1].item, -1);
    gs.ActorRow = 4;  // ルイーダ: claws, no swords
    BuildEquipCandidates();
    EXPECT_EQ(gs.EquipCandidates[0].item, FindItemByName("鉄の爪"));
    // The two claws share one bag row, so they appear as one candidate with count 2; the armour
    // never shows for this slot.
    EXPECT_EQ(gs.EquipCandidates[0].count, 2);
    EXPECT_EQ(gs.EquipCandidates[1].item, -1);
}

// The preview under the candidate cursor reads what equipping it gives:
// the numbers now and those the member has once it is worn.
TEST(Equipment, PreviewIsWhatEquippingGives) {
    struct Case {
        int row;
        const char* worn;  // in the candidate's slot, or nullptr
        const char* candidate;
    };
    const Case cases[] = {
        {0, "檜の棒", "銅の剣"},  {0, nullptr, "皮の鎧"},  {0, "鉄の兜", "皮の帽子"},
        {0, nullptr, "力の指輪"}, {4, "鉄の爪", "鋼の爪"}, {0, "銅の剣", "薬草"},
    };
    for (const Case& c : cases) {
        Fresh();
        int item = FindItemByName(c.candidate);
        ASSERT_GE(item, 0) << c.candidate;
        int kind = ItemTable[item].kind;
        // Gear kinds from kKindWeapon to kKindOther map to equipment index kind - 1. Anything
        // else, like the herb, uses index 0 only for the worn item and is never put on, so its
        // "with" numbers equal the current ones.
        int slot = kind >= kKindWeapon && kind <= kKindOther ? kind - 1 : 0;
        if (c.worn) gs.party[c.row].equipment[slot] = FindItemByName(c.worn);
        RecomputeStats(c.row);
        const CharacterRecord& m = gs.party[c.row];
        // The preview is taken before any change, so its current numbers must match the member as
        // recomputed just now.
        EquipPreview p = PreviewEquip(c.row, item);
        EXPECT_EQ(p.attack, m.attack) << c.candidate;
        EXPECT_EQ(p.defence, m.defence) << c.candidate;
        EXPECT_EQ(p.agility, m.agility) << c.candidate;
        // The candidate is put on for real and the stats recomputed, giving the numbers the
        // preview's "with" fields must match.
        if (kind >= kKindWeapon && kind <= kKindOther) gs.party[c.row].equipment[slot] = item;
        RecomputeStats(c.row);
        EXPECT_EQ(p.attackWith, m.attack) << c.candidate;
        EXPECT_EQ(p.defenceWith, m.defence) << c.candidate;
        EXPECT_EQ(p.agilityWith, m.agility) << c.candidate;
    }
}

// Gear nobody travelling may wear (and only gear) makes the shop ask.
TEST(Shop, NobodyCanWearLooksAtTheHeroAndTheCompanion) {
    Fresh();
    const int dress = FindItemByName("皮のドレス"), sword = FindItemByName("銅の剣"), herb = FindItemByName("薬草");
    // The first member row from 1 that is not barred from the dress: a heroine who can wear it.
    int wearer = 1;
    while (ItemTable[dress].equipBars[wearer] == kBarred) ++wearer;
    // A heroine barred from the dress, when there is one (every heroine may wear it today).
    int barred = 1;
    while (barred < kPartySize && ItemTable[dress].equipBars[barred] != kBarred) ++barred;
    struct Case {
        int item, companion;
        bool asks;
    };
    std::vector<Case> cases = {
        {dress, -1, true}, {dress, wearer, false}, {sword, -1, false}, {herb, -1, false},
    };
    // This case is added only when some heroine is barred.
    if (barred < kPartySize) cases.push_back({dress, barred, true});
    for (const auto& c : cases) {
        gs.partyMode = c.companion < 0 ? PartyMode::Alone : PartyMode::WithCompanion;
        gs.companionRow = c.companion;
        // Row 0 is the hero; a companion's row is marked joined before the check.
        if (c.companion > 0) gs.party[c.companion].joined = 1;
        EXPECT_EQ(NobodyCanWear(c.item), c.asks) << ItemTable[c.item].name << " / " << c.companion;
    }
}

TEST(Equipment, TakingOffIntoAFullStackIsRefused) {
    Fresh();
    int sword = FindItemByName("銅の剣");
    // Nine swords fill one bag row; taking the worn one off would make ten.
    for (int i = 0; i < 9; ++i) AddItem(sword);
    gs.menuState = MenuStep::EquipPage;
    gs.ActorRow = 0;
    gs.party[0].equipment[0] = sword;
    RecomputeStats(0);
    int attack = gs.party[0].attack;
    gs.EquipSlot = 1;
    gs.equipState = EquipStep::TakeOffOrOn;
    gs.ChoiceState = ChoiceStep::Running;
    gs.cursorY = 64;  // "外　す"
    gs.buttonPressed[kDecideButton] = 1;
    RunEquipPage();
    EXPECT_EQ(gs.equipState, EquipStep::BagFull);
    EXPECT_EQ(gs.party[0].equipment[0], sword);
    // The refusal leaves the sword worn, the attack as it was and the bag at nine.
    EXPECT_EQ(gs.party[0].attack, attack);
    EXPECT_EQ(gs.Inventory[0].count, 9);
}

TEST(Equipment, SwappingForTheSameRowKeepsTheCount) {
    Fresh();
    int sword = FindItemByName("銅の剣");
    AddItem(sword);
    AddItem(sword);
    gs.menuState = MenuStep::EquipPage;
    gs.ActorRow = 0;
    gs.party[0].equipment[0] = sword;
    gs.EquipSlot = 1;
    BuildEquipCandidates();
    gs.equipState = EquipStep::Candidates;
    // Choosing the sword already worn: the bag keeps both spare swords and the page returns to the
    // slots.
    gs.cursorY = 186;  // the first candidate
    gs.buttonPressed[kDecideButton] = 1;
    RunEquipPage();
    EXPECT_EQ(gs.equipState, EquipStep::Slots);
    EXPECT_EQ(gs.party[0].equipment[0], sword);
    EXPECT_EQ(gs.Inventory[0].count, 2);
}

TEST(SpellPage, RefusalsSpendNoMp) {
    struct Case {
        const char* spell;
        const char* map;
        int mp;
        uint8_t poisoned;
        int wantState;
    };
    // Each refusal comes before any MP is spent. The two accepted cases only reach Using, which
    // starts the field-magic transition with MP still untouched.
    const Case cases[] = {
        {"ベホホマ", "クエール村", 7, 0, SpellPageStep::NoMp},
        {"ギーラ", "クエール村", 20, 0, SpellPageStep::BattleOnly},
        {"ルルーラ", "南の洞窟", 20, 0, SpellPageStep::NotHere},    // no warping out of a cave
        {"リレミット", "クエール村", 20, 0, SpellPageStep::NotHere},  // no escape from a town
        {"キアッリ", "クエール村", 20, 0, SpellPageStep::NotPoisoned},
        {"ザオーリク", "クエール村", 20, 0, SpellPageStep::TargetUp},  // not dead
        {"キアッリ", "クエール村", 20, 1, PageStep::Using},  // cast, with the flash
        {"リレミット", "南の洞窟", 20, 0, PageStep::Using},
    };
    for (const Case& c : cases) {
        Fresh();
        gs.mapNumber = FindMapByName(c.map);
        gs.menuState = MenuStep::SpellPage;
        gs.fieldSpellState = PageStep::List;
        gs.ActorRow = 0;
        CharacterRecord& h = gs.party[0];
        h.spells[0] = FindSpellByName(c.spell);
        h.spellCount = 1;
        h.hp = 30, h.maxHp = 30, h.mp = c.mp, h.maxMp = 30, h.poisoned = c.poisoned;
        gs.cursorY = 44;
        gs.buttonPressed[kDecideButton] = 1;
        RunSpellPage();
        EXPECT_EQ(gs.fieldSpellState, c.wantState) << c.spell << " on " << c.map;
        EXPECT_EQ(h.mp, c.mp) << c.spell;
        EXPECT_EQ(gs.transitionState,
                  c.wantState == PageStep::Using ? TransitionStep::FieldMagic : TransitionStep::Idle)
            << c.spell;
    }
}

TEST(SpellPage, DecideOnAnEmptyRowDoesNothing) {
    Fresh();
    gs.menuState = MenuStep::SpellPage;
    gs.fieldSpellState = PageStep::List;
    gs.ActorRow = 0;
    gs.party[0].spells[0] = FindSpellByName("ホホイミ");
    gs.party[0].spellCount = 1;
    // The third row, past the single spell.
    gs.cursorY = 84;
    gs.buttonPressed[kDecideButton] = 1;
    RunSpellPage();
    EXPECT_EQ(gs.fieldSpellState, PageStep::List);
}

TEST(ItemPage, TheMirrorUnmasksTheFalseKingAndHeSpeaks) {
    Fresh();
    gs.mapNumber = FindMapByName("サントハイム城２Ｆ");
    gs.scrollX = 80;
    gs.scrollY = -24;
    gs.people[0] = PersonSlot{1, 3, {0, 0}, 160, 16, 104, 0, 0, 0, 0};
    gs.people[1].visible = 255;
    // speakerSlot starts at 5, so the check for 0 afterwards shows that the unmasked king was made
    // the speaker.
    gs.speakerSlot = 5;
    AddItem(FindItemByName("ラーの鏡"));
    gs.menuState = MenuStep::ItemPage;
    gs.fieldItemState = PageStep::List;
    gs.cursorY = 44;
    gs.buttonPressed[kDecideButton] = 1;
    RunItemPage();  // chosen: no target needed
    EXPECT_EQ(gs.fieldItemState, PageStep::Using);
    RunItemPage();  // used: the mirror stays in the bag
    EXPECT_EQ(gs.fieldItemState, PageStep::Result);
    EXPECT_EQ(gs.MirrorResult, MirrorReveal::FalseKing);
    EXPECT_EQ(gs.Inventory[0].count, 1);
    // The result page closes the menu and hands over to a conversation with person 0 at dialogue
    // 1, clearing MirrorResult.
    RunItemPage();
    EXPECT_EQ(gs.menuState, MenuStep::Closing);
    EXPECT_EQ(gs.conversationState, ConversationStep::Start);
    EXPECT_EQ(gs.speakerSlot, 0);
    EXPECT_EQ(gs.people[0].dialogueNumber, 1);
    EXPECT_EQ(gs.MirrorResult, MirrorReveal::Nothing);

    gs.eventFlags[kFlagFalseKingFell] = 1;  // once he is gone the mirror shows nothing
    gs.menuState = MenuStep::ItemPage;
    // Straight to Using: the mirror is still in the bag from the first use.
    gs.fieldItemState = PageStep::Using;
    RunItemPage();
    EXPECT_EQ(gs.MirrorResult, MirrorReveal::Nothing);
}
