#pragma once
// The named kinds the store holds where a bare number once stood. Each keeps
// the number it always had, so the state dump and the save file see the same
// values; the compiler keeps one kind from standing in for another.
#include <cstdint>

// partyMode: who walks the field.
enum class PartyMode : int { Alone = 1, WithCompanion = 2 };

// The heroines by their party row (0 is the hero).
enum class Heroine : int { Marisa = 1, Minea, Manya, Luida, Bianca, Lulu, Arina, Pisako };
constexpr int RowOf(Heroine h) { return static_cast<int>(h); }

// battleMusicKind: the music of a battle a story talk starts (a random
// encounter plays the plain battle music).
enum class BattleMusic : uint8_t { Plain = 0, Story = 1, Final = 2 };

// MirrorResult: what ラーの鏡 showed where it was held up (the false king
// unmasked as a monster, or the true king).
enum class MirrorReveal : uint8_t { Nothing = 0, FalseKing = 1, TrueKing = 10 };

// battle.surprise: how the first round opens.
enum class Surprise : uint8_t { Undecided = 0, EnemyUnaware = 1, PartyAmbushed = 2, FirstRoundOver = 255 };

// battle.downFlag: a member's fall in this battle.
enum class DownMark : uint8_t { Standing = 0, Fell = 1, Revived = 2 };

// battle.hasCommand: whether a member gave a command this round.
enum class CommandMark : int { Given = 0, None = -1 };

// battle.poisonNotice: the poison's bite at the start of a member's action.
enum class PoisonNotice : int { None = 0, Due = 10, Shown = 20 };
