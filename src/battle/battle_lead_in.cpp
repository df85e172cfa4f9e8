// The battle's part of the transition machine: the lead-in (music, two
// flashes, the closing boxes) and the flashes over the battle picture. The
// dispatcher runs these steps instead of RunTransition, so the battle's
// picture is drawn by the battle's own drawing.
#include "battle/battle_screen.h"

#include "battle/battle_steps.h"
#include "core/audio.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "world/transition.h"

// Runs one step per frame, keyed by transitionState and counted by transitionFrame.
void RunBattleTransition() {
    switch (gs.transitionState) {
        case TransitionStep::BattleOpening:
            BeginSequence();
            // The music that was playing is saved before the battle music replaces it, so it can
            // be resumed later.
            gs.sound.resumeMusic = gs.sound.currentMusic;
            // Music kind 1 picks the story battle music and kind 2 the final battle music; any
            // other value gives the normal battle music.
            PlayMusic(gs.battleMusicKind == 1   ? kMusicStoryBattle
                      : gs.battleMusicKind == 2 ? kMusicFinalBattle
                                                : kMusicBattle);
            gs.transitionState = TransitionStep::BattleFlash;
            break;
        case TransitionStep::BattleFlash:
            // Over 20 frames, FlashFrame chooses which frames flash. The counter is reset so the
            // closing starts from frame 0.
            if (FlashFrame(gs.transitionFrame, 2)) Flash(gs.TextColour);
            if (++gs.transitionFrame >= 20) {
                gs.transitionFrame = 0;
                gs.transitionState = TransitionStep::BattleClosing;
            }
            break;
        case TransitionStep::BattleClosing: {
            int f = gs.transitionFrame;
            // Two black boxes grow from opposite corners by f/30 of the screen. At f 15, for
            // example, they cover 0,0 to 320,240 and 320,240 to 640,480.
            DrawBox(0, 0, f * 640 / 30, f * 480 / 30, gs.ColorBlack, 1);
            DrawBox(640 - f * 640 / 30, 480 - f * 480 / 30, 640, 480, gs.ColorBlack, 1);
            if (++gs.transitionFrame >= 30) {
                EndSequence();
                // The battle starts only after 30 closing frames.
                StartBattle();
            }
            break;
        }
        case TransitionStep::CastFlash:
            BeginSequence();
            PlayEffectOnce(kSoundSpell);
            gs.transitionState = TransitionStep::CastFlashing;
            break;
        // Each frame draws the enemy picture, the flash on top of it, and then the battle display,
        // for 20 frames.
        case TransitionStep::CastFlashing:
            AllowEffectAgain();
            DrawEnemyPicture();
            if (FlashFrame(gs.transitionFrame, 2)) Flash(gs.TextColour);
            DrawBattle();
            if (++gs.transitionFrame >= 20) EndSequence();
            break;
        case TransitionStep::MemberHit:
            BeginSequence();
            // hitIsPoison chooses the poison sound instead of the member-hit sound.
            PlayEffect(gs.hitIsPoison ? kSoundPoison : kSoundMemberHit);
            gs.transitionState = TransitionStep::MemberHitFlash;
            break;
        case TransitionStep::MemberHitFlash:
            DrawEnemyPicture();
            // A red flash is drawn on every one of the 5 frames, between the enemy picture and the
            // battle display.
            Flash(gs.ColorRed);
            DrawBattle();
            if (++gs.transitionFrame >= 5) EndSequence();
            break;
        case TransitionStep::EnemyHit:
            BeginSequence();
            PlayEffectOnce(kSoundEnemyHit);
            gs.transitionState = TransitionStep::EnemyHitShake;
            break;
        case TransitionStep::EnemyHitShake:
            // The battle's drawing shows the hit by transitionFrame.
            AllowEffectAgain();
            if (++gs.transitionFrame >= 5) EndSequence();
            break;
        default: break;
    }
}
