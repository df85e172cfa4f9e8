// The headless runner's dump of the store, for tests and bug reports.
#include <cstdio>

#include "core/game_state.h"
#include "shell/headless.h"
#include "core/input.h"
#include "shell/json_writer.h"
#include "world/map_loader.h"
#include "world/movement.h"

namespace {

// Gathers the per-screen state and step fields into one "ModeFlags" object. Each field is written
// as a plain integer under its own field name, so a reader can see where the frame stopped.
void ModeFlags(JsonWriter& w) {
    JsonBeginObject(w, "ModeFlags");
    JsonInt(w, "titleState", gs.titleState);
    JsonInt(w, "cgEventState", gs.cgEventState);
    JsonInt(w, "endingState", gs.endingState);
    JsonInt(w, "saveState", gs.saveState);
    JsonInt(w, "loadState", gs.loadState);
    JsonInt(w, "battleStep", gs.battleStep);
    JsonInt(w, "transitionState", gs.transitionState);
    JsonInt(w, "transitionKind", gs.transitionKind);
    JsonInt(w, "subSequenceState", gs.subSequenceState);
    JsonInt(w, "menuState", gs.menuState);
    JsonInt(w, "fieldItemState", gs.fieldItemState);
    JsonInt(w, "fieldSpellState", gs.fieldSpellState);
    JsonInt(w, "PickState", gs.PickState);
    JsonInt(w, "ChoiceState", gs.ChoiceState);
    JsonInt(w, "conversationState", gs.conversationState);
    JsonInt(w, "SearchState", gs.SearchState);
    JsonInt(w, "FieldMessageState", gs.FieldMessageState);
    JsonInt(w, "warpState", gs.warpState);
    JsonInt(w, "equipState", gs.equipState);
    JsonInt(w, "galleryMode", gs.galleryMode);
    JsonInt(w, "stepCounter", gs.stepCounter);
    JsonEndObject(w);
}

// Writes one keyed object per vehicle, so ship and airship share the same six keys.
void Vehicle(JsonWriter& w, const char* key, const VehicleRecord& v) {
    JsonBeginObject(w, key);
    JsonInt(w, "available", v.available);
    JsonInt(w, "onBoard", v.onBoard);
    JsonInt(w, "x", v.x);
    JsonInt(w, "y", v.y);
    JsonInt(w, "spriteBase", v.spriteBase);
    JsonInt(w, "sprite", v.sprite);
    JsonEndObject(w);
}

// Writes one unkeyed object, meant for an element of the party array. Equipment, spells and status
// are fixed-length arrays written in full whatever spellCount holds, so a reader must use
// spellCount to know how many spells count.
void Character(JsonWriter& w, const CharacterRecord& c) {
    JsonBeginObject(w, nullptr);
    JsonString(w, "name", c.name);
    JsonInt(w, "facing", c.facing);
    JsonInt(w, "joined", c.joined);
    JsonInt(w, "x", c.x);
    JsonInt(w, "y", c.y);
    JsonInt(w, "level", c.level);
    JsonInt(w, "exp", c.exp);
    JsonInt(w, "hp", c.hp);
    JsonInt(w, "maxHp", c.maxHp);
    JsonInt(w, "mp", c.mp);
    JsonInt(w, "maxMp", c.maxMp);
    JsonInt(w, "baseAttack", c.baseAttack);
    JsonInt(w, "attack", c.attack);
    JsonInt(w, "baseDefence", c.baseDefence);
    JsonInt(w, "defence", c.defence);
    JsonInt(w, "baseAgility", c.baseAgility);
    JsonInt(w, "agility", c.agility);
    JsonInt(w, "spriteBase", c.spriteBase);
    JsonInt(w, "sprite", c.sprite);
    JsonIntArray(w, "equipment", c.equipment, kEquipSlots);
    JsonIntArray(w, "spells", c.spells, kMaxKnownSpells);
    JsonInt(w, "spellCount", c.spellCount);
    JsonByteArray(w, "status", c.status, kStatusCount);
    JsonInt(w, "poisoned", c.poisoned);
    JsonEndObject(w);
}

// Writes a "map" object, then "people" and "treasure" arrays, then many loose keys at the caller's
// level, which in WriteStateJson is the outer object rather than a group of its own.
void FieldGroup(JsonWriter& w) {
    const MapDef& def = CurrentMapDef();
    JsonBeginObject(w, "map");
    JsonString(w, "name", def.name);
    JsonInt(w, "width", gs.map.width);
    JsonInt(w, "height", gs.map.height);
    JsonInt(w, "layerCount", gs.map.layerCount);
    // The hero's cell is read at the fixed kHeroX and kHeroY, and overlayAhead at the cell AheadX
    // and AheadY give.
    JsonInt(w, "tileUnderHero", CellAt(kLayerTiles, kHeroX, kHeroY));
    JsonInt(w, "overlayUnderHero", CellAt(kLayerOverlay, kHeroX, kHeroY));
    JsonInt(w, "overlayAhead", CellAt(kLayerOverlay, AheadX(), AheadY()));
    JsonEndObject(w);
    JsonBeginArray(w, "people");
    // A map whose peopleSet is -1 gets an empty people array, whatever gs.people still holds from
    // an earlier map.
    if (def.peopleSet != -1) {
        for (const PersonSlot& p : gs.people) {
            // A visible value of 255 ends the list: the slot and every slot after it are left out.
            if (p.visible == 255) break;
            JsonBeginObject(w, nullptr);
            JsonInt(w, "visible", p.visible);
            JsonInt(w, "facing", p.facing);
            JsonInt(w, "x", p.x);
            JsonInt(w, "y", p.y);
            JsonInt(w, "dialogueNumber", p.dialogueNumber);
            JsonInt(w, "service", p.service);
            JsonEndObject(w);
        }
    }
    JsonEndArray(w);
    JsonBeginArray(w, "treasure");
    // A treasure table number outside 0..kTreasureTableCount-1 gives an empty array instead of an
    // index into treasureStates.
    if (def.treasureTable >= 0 && def.treasureTable < kTreasureTableCount) {
        for (const TreasureSlot& t : gs.treasureStates[def.treasureTable]) {
            // Slots after the first TreasureEnd are not written here; the treasureAvailable string
            // in FrontGroup still covers every slot of every table.
            if (t.kind == TreasureEnd) break;
            JsonBeginObject(w, nullptr);
            JsonInt(w, "kind", t.kind);
            JsonInt(w, "available", t.available);
            JsonInt(w, "x", t.x);
            JsonInt(w, "y", t.y);
            JsonEndObject(w);
        }
    }
    JsonEndArray(w);
    JsonInt(w, "stepEnded", gs.stepEnded);
    JsonInt(w, "poisonTickPending", gs.poisonTickPending);
    JsonInt(w, "floorDamageDone0", gs.floorDamageDone[0]);
    JsonInt(w, "floorDamageDone1", gs.floorDamageDone[1]);
    JsonInt(w, "encounterChecked", gs.encounterChecked);
    JsonInt(w, "bumpCounter", gs.bumpCounter);
    JsonInt(w, "wrapDirection", gs.wrapDirection);
    JsonInt(w, "trailCount", gs.trailCount);
    JsonInt(w, "walkFrame", gs.walkFrame);
    JsonInt(w, "walkThreshold", gs.walkThreshold);
    JsonInt(w, "battleEnemyIndex", gs.battleEnemyIndex);
    JsonInt(w, "battleMusicKind", gs.battleMusicKind);
    JsonInt(w, "transitionFrame", gs.transitionFrame);
    JsonInt(w, "subSequenceFrame", gs.subSequenceFrame);
    JsonInt(w, "WarpDestination", gs.WarpDestination);
    JsonInt(w, "enterTarget", gs.enterTarget);
    JsonInt(w, "sceneNumber", gs.sceneNumber);
    JsonInt(w, "foundTreasure", gs.foundTreasure);
    JsonInt(w, "foundItem", gs.foundItem);
    JsonInt(w, "loadNoCancel", gs.loadNoCancel);
    JsonInt(w, "speakerSlot", gs.speakerSlot);
    JsonInt(w, "scriptedDialogue", gs.scriptedDialogue);
    JsonInt(w, "LineIndex", gs.LineIndex);
    JsonInt(w, "PageLineCount", gs.PageLineCount);
    JsonInt(w, "cursorX", gs.cursorX);
    JsonInt(w, "cursorY", gs.cursorY);
    JsonInt(w, "cursorIndex", gs.cursorIndex);
    JsonInt(w, "cursorScroll", gs.cursorScroll);
    JsonInt(w, "ChoiceResult", gs.ChoiceResult);
    JsonInt(w, "ActorRow", gs.ActorRow);
    JsonInt(w, "TargetRow", gs.TargetRow);
}

// Writes the menu selections, the equip candidates and the shop fields as one "menus" object.
void MenuGroup(JsonWriter& w) {
    JsonBeginObject(w, "menus");
    JsonInt(w, "SelectedItem", gs.SelectedItem);
    JsonInt(w, "SelectedSlot", gs.SelectedSlot);
    JsonInt(w, "SelectedSpell", gs.SelectedSpell);
    JsonInt(w, "GrowthAmount", gs.GrowthAmount);
    JsonInt(w, "HealAmount", gs.HealAmount);
    JsonInt(w, "MirrorResult", gs.MirrorResult);
    JsonInt(w, "EquipSlot", gs.EquipSlot);
    JsonBeginArray(w, "EquipCandidates");
    for (const InventorySlot& c : gs.EquipCandidates) {
        // The candidate list stops at its first negative item, unlike Inventory and
        // BattleItemList, which skip a negative slot and go on.
        if (c.item < 0) break;
        JsonBeginObject(w, nullptr);
        JsonInt(w, "item", c.item);
        JsonInt(w, "count", c.count);
        JsonEndObject(w);
    }
    JsonEndArray(w);
    JsonInt(w, "currentShop", gs.currentShop);
    JsonInt(w, "shopCount", gs.shopCount);
    JsonInt(w, "shopItem", gs.shopItem);
    JsonInt(w, "innPrice", gs.innPrice);
    JsonEndObject(w);
}

// Writes the "front" and "scene" objects, then the loose "treasureAvailable" string, all at the
// caller's level.
void FrontGroup(JsonWriter& w) {
    JsonBeginObject(w, "front");
    JsonInt(w, "chosenSlot", gs.chosenSlot);
    JsonInt(w, "loadCancelled", gs.loadCancelled);
    JsonInt(w, "lastSlot", gs.lastSlot);
    JsonBeginArray(w, "slotSummaries");
    for (const SlotSummary& s : gs.slotSummaries) {
        JsonBeginObject(w, nullptr);
        JsonInt(w, "present", s.present);
        JsonString(w, "name", s.name);
        JsonInt(w, "level", s.level);
        JsonInt(w, "hours", s.hours);
        JsonInt(w, "minutes", s.minutes);
        JsonInt(w, "year", s.year);
        JsonInt(w, "month", s.month);
        JsonInt(w, "day", s.day);
        JsonInt(w, "clearCount", s.clearCount);
        JsonEndObject(w);
    }
    JsonEndArray(w);
    JsonInt(w, "nameLength", gs.nameLength);
    JsonBeginArray(w, "nameSlots");
    // A null slot is written as an empty string so the later names keep their positions in the
    // array.
    for (const char* slot : gs.nameSlots) JsonString(w, nullptr, slot ? slot : "");
    JsonEndArray(w);
    JsonInt(w, "nameGridColumn", gs.nameGridColumn);
    JsonInt(w, "nameGridRow", gs.nameGridRow);
    JsonInt(w, "galleryRow", gs.galleryRow);
    JsonInt(w, "galleryColumn", gs.galleryColumn);
    JsonInt(w, "hoverPage", gs.hoverPage);
    JsonInt(w, "hoverIndex", gs.hoverIndex);
    JsonInt(w, "galleryMoveCount", gs.galleryMoveCount);
    JsonInt(w, "galleryClickCount", gs.galleryClickCount);
    JsonInt(w, "sceneFromGallery", gs.sceneFromGallery);
    JsonInt(w, "sceneTextOff", gs.sceneTextOff);
    JsonInt(w, "sceneMusicOff", gs.sceneMusicOff);
    JsonInt(w, "sceneEffectsOff", gs.sceneEffectsOff);
    JsonInt(w, "sceneAutoPlay", gs.sceneAutoPlay);
    JsonInt(w, "scenePageMs", gs.scenePageMs);
    JsonIntArray(w, "gallery", gs.gallery, kGalleryCount);
    JsonBeginArray(w, "galleryLabels");
    // Only the labels of galleryButtons row 1 are written. A null label becomes an empty string so
    // each label stays at its index.
    for (int i = 0; i < kGalleryPageButtons; ++i) JsonString(w, nullptr, gs.galleryButtons[1][i].label ? gs.galleryButtons[1][i].label : "");
    JsonEndArray(w);
    JsonEndObject(w);

    JsonBeginObject(w, "scene");
    JsonInt(w, "pageCount", gs.pageCount);
    JsonInt(w, "pageIndex", gs.pageIndex);
    JsonInt(w, "sceneBackward", gs.sceneBackward);
    JsonInt(w, "textHidden", gs.textHidden);
    JsonBeginArray(w, "pages");
    // Pages are written up to pageCount but never beyond kScenePages, so a larger pageCount stops
    // at the end of the page arrays.
    for (int i = 0; i < gs.pageCount && i < kScenePages; ++i) {
        JsonBeginObject(w, nullptr);
        JsonInt(w, "firstLine", gs.firstLine[i]);
        JsonInt(w, "lineCount", gs.lineCount[i]);
        JsonInt(w, "picture", gs.pagePicture[i]);
        JsonInt(w, "ambience", gs.pageAmbience[i]);
        JsonEndObject(w);
    }
    JsonEndArray(w);
    JsonEndObject(w);

    // Byte 1 of every treasure record, table by table: '1' still there.
    static char available[kTreasureTableCount * kTreasureSlots + 1];
    // One character per slot across all tables in order. The buffer is static and sized for every
    // slot plus the terminator.
    int n = 0;
    for (const auto& table : gs.treasureStates)
        for (const TreasureSlot& t : table) available[n++] = static_cast<char>('0' + (t.available % 10));
    // Each available value is reduced with % 10 to a single digit, so a value of 12 shows as '2';
    // the terminator ends the string for JsonString.
    available[n] = '\0';
    // Written as one string rather than an array, which keeps the dump short.
    JsonString(w, "treasureAvailable", available);
}

// The battle group; multipliers as percentages (the dump holds integers).
void Percent(JsonWriter& w, const char* key, const float* values, int count) {
    // Entries past count, or past two, stay 0.
    int v[2] = {0, 0};
    // The cast truncates toward zero, so a scale of 1.5 becomes 150 and one stored just under 1.0,
    // such as 0.999, becomes 99. Only the first two entries are converted, and every caller here
    // passes 2.
    for (int i = 0; i < count && i < 2; ++i) v[i] = static_cast<int>(values[i] * 100.0f);
    // The array is written with the caller's count.
    JsonIntArray(w, key, v, count);
}

// Writes one "battle" object holding the two-member per-row arrays (index 0 and 1), the enemy, the
// odds and the battle item list.
void BattleGroup(JsonWriter& w) {
    const BattleState& b = gs.battle;
    JsonBeginObject(w, "battle");
    JsonInt(w, "menuStep", b.menuStep);
    JsonIntArray(w, "attackStep", b.attackStep, 2);
    JsonIntArray(w, "spellStep", b.spellStep, 2);
    JsonIntArray(w, "itemStep", b.itemStep, 2);
    JsonInt(w, "enemyStep", b.enemyStep);
    JsonInt(w, "enemyStatusStep", b.enemyStatusStep);
    JsonIntArray(w, "turnOrder", b.turnOrder, kTurnSlots);
    JsonInt(w, "turnCount", b.turnCount);
    JsonInt(w, "turnIndex", b.turnIndex);
    JsonInt(w, "enemyActionsLeft", b.enemyActionsLeft);
    JsonIntArray(w, "attacksLeft", b.attacksLeft, 2);
    JsonIntArray(w, "hitRate", b.hitRate, 2);
    JsonInt(w, "enemyHitRate", b.enemyHitRate);
    Percent(w, "attackScalePercent", b.attackScale, 2);
    Percent(w, "defenceScalePercent", b.defenceScale, 2);
    Percent(w, "agilityScalePercent", b.agilityScale, 2);
    // Single enemy scales use the same x100 truncation as Percent.
    JsonInt(w, "enemyAttackScalePercent", static_cast<int>(b.enemyAttackScale * 100.0f));
    JsonInt(w, "enemyDefenceScalePercent", static_cast<int>(b.enemyDefenceScale * 100.0f));
    JsonInt(w, "enemyAgilityScalePercent", static_cast<int>(b.enemyAgilityScale * 100.0f));
    JsonInt(w, "surprise", b.surprise);
    JsonInt(w, "escapeAttempts", b.escapeAttempts);
    JsonByteArray(w, "downFlag", b.downFlag, 2);
    JsonIntArray(w, "hasCommand", b.hasCommand, 2);
    JsonIntArray(w, "defending", b.defending, 2);
    JsonInt(w, "canGoBack", b.canGoBack);
    const EnemyDef& e = b.enemy;
    JsonBeginObject(w, "enemy");
    JsonString(w, "name", e.name ? e.name : "");
    JsonInt(w, "screenX", e.screenX);
    JsonInt(w, "screenY", e.screenY);
    JsonInt(w, "pictureWidth", e.pictureWidth);
    JsonInt(w, "pictureHeight", e.pictureHeight);
    JsonInt(w, "hp", e.hp);
    JsonInt(w, "maxHp", e.maxHp);
    JsonInt(w, "mp", e.mp);
    // The enemy's seven status bytes go out in this fixed order, index 0 illusion through 6
    // attackDoubled; a reader indexes them by position, because the array carries no names.
    const uint8_t status[7] = {e.illusion,       e.asleep,         e.sealed,       e.defenceQuartered,
                               e.agilityDoubled, e.defenceDoubled, e.attackDoubled};
    JsonByteArray(w, "status", status, 7);
    JsonEndObject(w);
    const BattleOdds& o = b.odds;
    JsonBeginObject(w, "odds");
    JsonInt(w, "surpriseChance", o.surpriseChance);
    JsonInt(w, "unawareChance", o.unawareChance);
    JsonInt(w, "escapeBase", o.escapeBase);
    JsonInt(w, "enemyPrefersAttack", o.enemyPrefersAttack);
    JsonInt(w, "enemyFlee", o.enemyFlee);
    JsonEndObject(w);
    JsonInt(w, "lastDamageToEnemy", b.lastDamageToEnemy);
    JsonInt(w, "criticalBlow", b.criticalBlow);
    JsonIntArray(w, "chosenSpell", b.chosenSpell, 2);
    JsonIntArray(w, "spellTarget", b.spellTarget, 2);
    JsonInt(w, "lastHeal", b.lastHeal);
    JsonInt(w, "reviveFailed", b.reviveFailed);
    JsonIntArray(w, "statusNotice", b.statusNotice, 2);
    JsonIntArray(w, "poisonNotice", b.poisonNotice, 2);
    JsonInt(w, "enemySpell", b.enemySpell);
    JsonInt(w, "enemyTarget", b.enemyTarget);
    JsonInt(w, "enemyCriticalBlow", b.enemyCriticalBlow);
    JsonInt(w, "lastDamageToParty", b.lastDamageToParty);
    JsonInt(w, "experienceShown", b.experienceShown);
    JsonInt(w, "goldShown", b.goldShown);
    JsonInt(w, "levelUpStep", b.levelUpStep);
    JsonInt(w, "learnedSpell", b.learnedSpell);
    JsonBeginArray(w, "BattleItemList");
    for (const InventorySlot& e2 : b.BattleItemList) {
        // Negative item slots are skipped but the scan goes on, so empty gaps in the list do not
        // hide later items.
        if (e2.item < 0) continue;
        JsonBeginObject(w, nullptr);
        JsonInt(w, "item", e2.item);
        JsonInt(w, "count", e2.count);
        JsonEndObject(w);
    }
    JsonEndArray(w);
    JsonIntArray(w, "chosenItem", b.chosenItem, 2);
    JsonEndObject(w);
}

}  // namespace

// Writes the whole store as one JSON object at path, in a fixed key order. It returns false if the
// file cannot be opened, if any write set the stream's error flag, or if closing fails.
bool WriteStateJson(const char* path) {
    // Binary mode writes each '\n' unchanged on platforms that translate line ends in text mode.
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    JsonWriter w;
    // Each helper below closes every object and array it opens, so the depth is back at the outer
    // object when JsonEnd runs.
    JsonBegin(w, f);
    ModeFlags(w);
    JsonInt(w, "FrameWait", gs.FrameWait);
    JsonInt(w, "TextColour", gs.TextColour);
    // The keys end in 0, but the entries read are the ones at index kDecideButton.
    JsonInt(w, "keyLatch0", gs.keyLatch[kDecideButton]);
    JsonInt(w, "buttonMode0", gs.buttonMode[kDecideButton]);
    JsonInt(w, "frameCount", gs.frameCount);
    JsonInt(w, "quitRequested", gs.quitRequested);
    JsonBeginObject(w, "playTime");
    JsonInt(w, "playHours", gs.playHours);
    JsonInt(w, "playMinutes", gs.playMinutes);
    JsonInt(w, "playSeconds", gs.playSeconds);
    JsonEndObject(w);

    JsonInt(w, "mapNumber", gs.mapNumber);
    JsonInt(w, "scrollX", gs.scrollX);
    JsonInt(w, "scrollY", gs.scrollY);
    JsonInt(w, "moveSpeed", gs.moveSpeed);
    Vehicle(w, "ship", gs.ship);
    Vehicle(w, "airship", gs.airship);
    JsonInt(w, "encounterSteps", gs.encounterSteps);
    JsonInt(w, "encounterRate", gs.encounterRate);
    JsonInt(w, "repelEffect", gs.repelEffect);
    JsonInt(w, "repelSteps", gs.repelSteps);
    JsonInt(w, "floatEffect", gs.floatEffect);
    JsonInt(w, "floatSteps", gs.floatSteps);
    JsonInt(w, "landingLock", gs.landingLock);
    JsonInt(w, "stairsLock", gs.stairsLock);
    FieldGroup(w);
    MenuGroup(w);

    JsonInt(w, "partyMode", gs.partyMode);
    JsonInt(w, "companionRow", gs.companionRow);
    JsonInt(w, "Gold", gs.Gold);
    JsonBeginArray(w, "Inventory");
    for (const InventorySlot& s : gs.Inventory) {
        // Empty bag slots are skipped, so array positions are not bag slot numbers.
        if (s.item < 0) continue;
        JsonBeginObject(w, nullptr);
        JsonInt(w, "item", s.item);
        JsonInt(w, "count", s.count);
        JsonEndObject(w);
    }
    JsonEndArray(w);
    JsonBeginArray(w, "party");
    // Every party row is written, joined or not, so an entry's position equals its party row.
    for (const CharacterRecord& c : gs.party) Character(w, c);
    JsonEndArray(w);

    // The flags are written in full, one integer per flag number, so a flag's index in the array
    // is its number.
    JsonIntArray(w, "eventFlags", gs.eventFlags, kEventFlagCount);
    JsonInt(w, "warpCount", gs.warpCount);
    JsonIntArray(w, "warpMaps", gs.warpMaps, kWarpSlots);
    JsonInt(w, "clearCount", gs.clearCount);
    JsonInt(w, "married", gs.married);
    JsonInt(w, "row5Stage", gs.row5Stage);

    const SoundBank& s = gs.sound;
    JsonBeginObject(w, "SoundBank");
    JsonInt(w, "currentMusic", s.currentMusic);
    JsonInt(w, "resumeMusic", s.resumeMusic);
    JsonInt(w, "musicOff", s.musicOff);
    JsonInt(w, "effectsOff", s.effectsOff);
    JsonInt(w, "lastEffect", s.lastEffect);
    JsonInt(w, "ambienceState", s.ambienceState);
    JsonInt(w, "volumePercent", s.volumePercent);
    JsonInt(w, "musicLoads", s.musicLoads);
    JsonIntArray(w, "recentEffects", s.recentEffects, kRecentEffects);
    JsonInt(w, "effectsPlayed", s.effectsPlayed);
    JsonEndObject(w);

    // battleStep is also inside ModeFlags; this second copy sits beside the battle object.
    JsonInt(w, "battleStep", gs.battleStep);
    BattleGroup(w);
    JsonIntArray(w, "options", gs.options, kOptionCount);
    FrontGroup(w);
    JsonEnd(w);
    // The error flag is read before fclose, because the stream may not be used once it is closed.
    bool ok = std::ferror(f) == 0;
    // A failure while fclose flushes the last buffered output shows only in its result, so both
    // checks are needed.
    return std::fclose(f) == 0 && ok;
}
