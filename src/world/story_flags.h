#pragma once
// The story flags (eventFlags): every flag the game uses, with who sets it
// and what it opens. The story bible (content/story.md) shows this table;
// tools/textgen/biblegen.py reads it from here, one flag a line.
// The numbers are the save file's (its flag block) and never change.
enum StoryFlag : int {
    kFlagMarisaNight = 0,      // マリサ won (女戦士マリサ beaten); the inn's next night with her plays her scene, then clears it
    kFlagMarisaBlessed = 1,    // 祠１/祠２ blessed マリサ (yes, scene 2); opens her room at the hideout, keeper dialogues 35/36
    kFlagHeroinesWon = 2,      // how many of マリサ, ミネア, マーニャ are won (1-3); the keeper's tale at the hideout is scene 13 + this
    kFlagHenchmanBeaten = 5,   // カンダタ子分 beaten; the top of カンダタの塔 stays empty
    kFlagMineaNight = 10,      // ミネア won (占い師ミネア beaten); her inn night is due
    kFlagMineaBlessed = 11,    // 祠５/祠６ blessed ミネア (scene 6); the keepers step aside, her hideout room opens
    kFlagManyaNight = 15,      // マーニャ won (踊り子マーニャ beaten); her inn night is due
    kFlagManyaBlessed = 16,    // 祠５/祠６ blessed マーニャ (scene 11); the keepers step aside, her hideout room opens
    kFlagDinner = 20,          // ルドマン's dinner (kDinner... stages): the trap, the prison, the way out
    kFlagRudomanBeaten = 21,   // 大富豪ルドマン beaten, the heroines home; his castle and the tunnel guards are gone
    kFlagLuidaNight = 22,      // ルイーダ won (裏切りのルイーダ beaten); her inn night is due
    kFlagLuidaBlessed = 23,    // 祠７/祠８ blessed ルイーダ (scene 18); the keepers step aside, her hideout room opens
    kFlagHeroinesSold = 24,    // the dinner said yes: the heroines are ルドマン's until he falls (their old places stay empty)
    kFlagKandataBeaten = 30,   // 大盗賊カンダタ beaten; the captain of トミナの街 gives the ship
    kFlagOasis = 35,           // ビアンカ's trail (kOasis... stages): the oasis night, the gossip in サハラ, her appearance
    kFlagBiancaNight = 36,     // ビアンカ won (人妻ビアンカ beaten); her inn night is due
    kFlagBiancaBlessed = 37,   // 祠９/祠１０ blessed ビアンカ (scene 23); the keepers step aside, her hideout room opens
    kFlagGolemBeaten = 39,     // アイスゴーレム beaten; the way to 魔法の鍵 is open
    kFlagLuluNight = 40,       // ルル won (女賢者ルル beaten); her inn night is due
    kFlagLuluBlessed = 41,     // 祠１１/祠１２ blessed ルル (scene 28); the keepers step aside, her hideout room opens
    kFlagArinaNight = 45,      // アリーナ won (アリーナ姫 beaten); her inn night is due; also stops the brothers' scene
    kFlagAirship = 50,         // the airship (kAirship... stages): 飛空石 handed over, then the test flight
    kFlagBahamutBeaten = 55,   // バハムート beaten; the chamber of 最後の鍵 is open
    kFlagFalseKingFell = 60,   // the false king unmasked and gone (サントハイム城２Ｆ); オマン湖の洞窟 opens
    kFlagPisakoNight = 65,     // ピサコ won (スーパーデスピサコ beaten); her inn night is due
    kFlagPisakoCleansed = 66,  // ピサコ cleansed at オマン湖の祠 (scene 37); her room at the hideout opens
    kFlagPisakoJoined = 67,    // ピサコ won; ケツの穴 opens, and she stays joined in the next cycle
    kFlagFinalEvent = 70,      // the last story scene is playing (the king's feast, or ピサコ's embrace); its end starts the ending
    kFlagGeneralBeaten = 71,   // 悪魔将軍 beaten (the optional last boss); ケツの穴Ｂ３Ｆ stays empty
    kFlagMarriedNights = 90,   // 90 + row - 1: the married night with the wife of party row 1-8 has been played
};

// kFlagDinner
enum DinnerStage : int {
    kDinnerAccepted = 1,  // next visit to ルドマン城 lands the hero in its prison
    kDinnerLuidaGone = 2,  // ルイーダ has walked out of the prison
    kDinnerFreed = 3,      // アリス opened the way out and keeps the hideout
};
// kFlagOasis
enum OasisStage : int {
    kOasisNight = 1,   // the oasis inn's night (scene 21) has been played
    kOasisGossip = 2,  // the gossip in サハラの街 told where ビアンカ is
    kOasisFound = 3,   // ビアンカ stands in オアシスの村
};
// kFlagAirship
enum AirshipStage : int {
    kAirshipStone = 1,   // 飛空石 handed to the brothers
    kAirshipFlown = 2,   // the test flight with アリーナ is over; the airship is given
};

// The married-night flag of party row 1-8.
constexpr int MarriedNightFlag(int row) { return kFlagMarriedNights + row - 1; }
