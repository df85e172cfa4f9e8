// Which conversations move the story: scenes, story battles, vehicles,
// flags and changed dialogues, per map and person.
#include "story/story_talk.h"

#include "core/game_state.h"
#include "core/party.h"
#include "data/enemies.h"
#include "data/items.h"
#include "core/starts.h"
#include "core/cursor.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "world/story_flags.h"
#include "story/story_rules.h"
#include "world/transition.h"

namespace {

// Returns a reference straight into gs.people, so slot must already be a valid people index.
// Callers here pass fixed slots or gs.speakerSlot.
PersonSlot& Person(int slot) { return gs.people[slot]; }
int DialogueOf(int slot) { return gs.people[slot].dialogueNumber; }

// Stores the scene number in gs.sceneNumber, then starts the StoryFade transition of kind
// StoryScene.
void Scene(int n) {
    gs.sceneNumber = n;
    StartTransition(TransitionStep::StoryFade, TransitionKind::StoryScene);
}

// The enemy argument is built from a name at each call site, such as Battle("偽の王", 1), and only
// its row is kept. The music value is narrowed to uint8_t, and the callers here pass only 1 or 2.
void Battle(NamedEnemy enemy, int music) {
    gs.battleEnemyIndex = enemy.row;
    gs.battleMusicKind = static_cast<uint8_t>(music);
    StartTransition(TransitionStep::BattleOpening);
}

}  // namespace

// Talk calls this after it has set conversationState to Closing. A rule that starts a conversation
// or changes the state overrides that value. The else-if chain first picks the map, then the
// speaker slot, so at most one rule fires per ended talk.
void ApplyEndOfTalkRules() {
    const int who = gs.speakerSlot;
    if (OnMap("ハラハラの街２Ｆ")) {
        if (who == 0 && DialogueOf(0) == 0) Scene(9);
    } else if (OnMap("ルドマン城Ｂ１")) {
        if (who == 0) {
            // Person 0 is turned to face right in the same frame, before the WalkAway transition
            // starts.
            Person(0).facing = FaceRight;
            StartTransition(TransitionStep::WalkOff, TransitionKind::WalkAway);
        } else if (who == 1) {
            gs.sceneNumber = -1;
            ShowFieldMessage(FieldMessageStep::EmptyWindow);
        }
    } else if (OnMap("トミナの街")) {
        // Before kFlagKandataBeaten is 1, talking to person 4 leaves the ship alone. Each later
        // talk sets the same position and availability again.
        if (who == 4 && gs.eventFlags[kFlagKandataBeaten] == 1) {
            gs.ship.x = 1016;
            gs.ship.y = 704;
            gs.ship.available = 1;
        }
    } else if (OnMap("オマン湖の祠")) {
        if (who == 0 && DialogueOf(0) == 4) {
            // The cleansed flag is set in the same frame the scene starts.
            gs.eventFlags[kFlagPisakoCleansed] = 1;
            Scene(37);
        }
    } else if (OnMap("サハラの街")) {
        if (who == 5 && gs.eventFlags[kFlagOasis] == kOasisNight) {
            gs.eventFlags[kFlagOasis] = kOasisGossip;
        } else if (who == 4 && DialogueOf(4) == 8) {
            // In WeddingAnswer, a Bianca companion is turned away (skip 6) while row5Stage is not
            // 2. Setting it to 2 here lifts that. Dialogue 9 keeps this branch from firing a
            // second time.
            gs.row5Stage = 2;
            Person(4).dialogueNumber = 9;
        }
    } else if (OnMap("シド兄弟の家")) {
        if (who != 0) return;
        // All three conditions are needed. Moving to kAirshipFlown sends later talks with person 0
        // to the next branch, which places the airship.
        if (gs.eventFlags[kFlagAirship] == kAirshipStone && CompanionAlive(7) && gs.eventFlags[kFlagArinaNight] == 0) {
            gs.eventFlags[kFlagAirship] = kAirshipFlown;
            Scene(32);
        } else if (gs.eventFlags[kFlagAirship] == kAirshipFlown) {
            gs.airship.x = 440;
            gs.airship.y = 872;
            gs.airship.available = 1;
        }
    } else if (OnMap("サントハイム城２Ｆ")) {
        if (who != 0) return;
        // Dialogue 1 fights and dialogue 2 hides the person. Any other dialogue number does
        // nothing when the talk ends.
        if (DialogueOf(0) == 1) {
            Battle("偽の王", 1);
        } else if (DialogueOf(0) == 2) {
            gs.eventFlags[kFlagFalseKingFell] = 1;
            Person(0).visible = 0;
        }
    } else if (OnMap("最後の鍵の洞窟Ｂ５Ｆ")) {
        // No dialogue check: every ended talk with person 0 here starts the battle.
        if (who == 0) Battle("バハムート", 1);
    } else if (OnMap("オマン湖の洞窟Ｂ７Ｆ")) {
        if (who == 0 && DialogueOf(0) == 3) Battle("スーパーデスピサコ", 2);
    }
}

// QuestionChoice calls this right after SkipDialogues(2) and the switch to AnsweredNo. Only
// dialogues 0 and 2 move on, for example 0 to 2 with the choice reopened. StartQuestionChoice
// replaces AnsweredNo with QuestionChoice. A "no" at dialogue 4 is left as a normal answer, and
// ApplyAfterQuestionRules then resets it to 0.
void AskAgainOnNo() {
    // ルドマン's answers to a "no" (dialogues 2 and 4) are one page that ends
    // in his next question: show it once, with the choice, instead of reading
    // it as an answer and then again as the restarted question.
    if (!OnMap("ルドマン城") || gs.speakerSlot != 0) return;
    const int d = DialogueOf(0);
    if (d != 0 && d != 2) return;
    Person(0).dialogueNumber = d + 2;
    ResetCursor(440, 44);
    StartQuestionChoice();
}

// Each shrine answers for both of its halves: the people rules ask the
// blessing in either, so either must be able to give it.
void ApplyAfterQuestionRules() {
    const int who = gs.speakerSlot;
    // ChoiceResult 0 is the first option, "yes". Any other value counts as "no".
    const bool yes = gs.ChoiceResult == 0;
    if (OnMap("アジト")) {
        // Persons 3-10 are the heroines of rows 1-8, each with her own scene.
        // A fallen hero was just told he cannot; that holds for all eight.
        static const int kRoomScenes[8] = {3, 7, 12, 19, 24, 29, 33, 38};
        // who - 3 maps slots 3..10 to indices 0..7; for example slot 5 gives kRoomScenes[2], scene
        // 12. QuestionChoice has already swapped in other answers for a dead hero or a married
        // one, and these checks keep their scenes from starting.
        if (who >= 3 && who <= 10 && yes && gs.married == 0 && gs.party[0].hp > 0) Scene(kRoomScenes[who - 3]);
    } else if (OnMap("南の洞窟")) {
        // The battle starts whatever the answer was.
        if (who == 0) Battle("女戦士マリサ", 1);
    } else if (OnMap("祠１") || OnMap("祠２")) {
        if (who == 1 && yes) {
            gs.eventFlags[kFlagMarisaBlessed] = 1;
            Scene(2);
        }
    } else if (OnMap("カンダタの塔３Ｆ")) {
        if (who == 0 && yes) Battle("カンダタ子分", 1);
    } else if (OnMap("ハラハラの街２Ｆ")) {
        if (who == 0 && yes) Battle("踊り子マーニャ", 1);
    } else if (OnMap("サビ村")) {
        if (who == 2 && yes) Battle("占い師ミネア", 1);
    } else if (OnMap("祠５") || OnMap("祠６")) {
        if (who == 0 && yes) {
            gs.eventFlags[kFlagMineaBlessed] = 1;
            Scene(6);
        } else if (who == 2 && yes) {
            gs.eventFlags[kFlagManyaBlessed] = 1;
            Scene(11);
            // The music kind is stored after the scene has started, and no battle begins here.
            gs.battleMusicKind = 1;
        }
    } else if (OnMap("ルドマンの街")) {
        // Like the 南の洞窟 rule, this fights whatever the answer was.
        if (who == 4) Battle("裏切りのルイーダ", 1);
    } else if (OnMap("ルドマン城")) {
        if (who != 0) return;
        const int d = DialogueOf(0);
        // A "yes" to any of the three questions accepts the dinner. A "no" at dialogue 4 puts him
        // back to dialogue 0 for the next talk.
        if ((d == 0 || d == 2 || d == 4) && yes) {
            gs.eventFlags[kFlagDinner] = kDinnerAccepted;
            gs.eventFlags[kFlagHeroinesSold] = 1;
            Scene(40);
        } else if (d == 4) {
            Person(0).dialogueNumber = 0;
        } else if (d == 7 && yes) {
            Battle("大富豪ルドマン", 1);
        }
    } else if (OnMap("祠８") || OnMap("祠７")) {
        if (who == 0 && yes) {
            gs.eventFlags[kFlagLuidaBlessed] = 1;
            Scene(18);
        }
    } else if (OnMap("カンダタの洞窟Ｂ５Ｆ")) {
        if (who == 0 && yes) Battle("大盗賊カンダタ", 1);
    } else if (OnMap("オアシスの村")) {
        // This battle starts on "no", not "yes".
        if (who == 3 && !yes) Battle("人妻ビアンカ", 1);
    } else if (OnMap("祠９") || OnMap("祠１０")) {
        if (who == 0 && yes) {
            gs.eventFlags[kFlagBiancaBlessed] = 1;
            Scene(23);
        }
    } else if (OnMap("魔法の鍵の塔４Ｆ")) {
        if (who == 0 && yes) Battle("アイスゴーレム", 1);
    } else if (OnMap("祠１１") || OnMap("祠１２")) {
        if (who == 0 && yes) {
            gs.eventFlags[kFlagLuluBlessed] = 1;
            Scene(28);
        }
    } else if (OnMap("賢者の塔")) {
        if (who == 0 && yes) Battle("女賢者ルル", 1);
    } else if (OnMap("サントハイムの街")) {
        if (who == 4 && yes) Battle("アリーナ姫", 1);
    } else if (OnMap("サントハイム城２Ｆ")) {
        if (who != 0) return;
        if (yes) {
            gs.eventFlags[kFlagFinalEvent] = 1;
            Scene(41);
        } else {
            // A "no" switches to dialogue 6 and restarts the talk with the same speaker.
            // StartConversation sets the Start state, which replaces Closing.
            Person(0).dialogueNumber = 6;
            StartConversation(who);
        }
    } else if (OnMap("シド兄弟の家")) {
        if (who == 0 && yes) {
            // The stone leaves the bag and the flag moves on. ApplyPeopleRules then re-reads the
            // people for the new flag, and the current music is saved as the one to resume before
            // the AirshipStone transition.
            DropItem(FindItemByName("飛空石"));
            gs.eventFlags[kFlagAirship] = kAirshipStone;
            ApplyPeopleRules();
            gs.sound.resumeMusic = gs.sound.currentMusic;
            StartTransition(TransitionStep::AirshipStone);
        }
    } else if (OnMap("オマン湖の洞窟Ｂ７Ｆ")) {
        if (who != 0) return;
        // Only an unmarried "yes" reaches the final scene. A "no", or any married answer, starts
        // the battle.
        if (yes && gs.married == 0) {
            gs.eventFlags[kFlagFinalEvent] = 1;
            Scene(35);
        } else {
            Battle("デスピサコ", 1);
        }
    } else if (OnMap("ケツの穴Ｂ３Ｆ")) {
        if (who == 0 && yes) Battle("悪魔将軍", 2);
    }
}
