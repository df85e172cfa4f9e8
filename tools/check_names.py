#!/usr/bin/env python3
"""Checks that the source writes no state machine step as a bare number.

Every mode flag and step variable is set, compared and switched on through
the names beside its machine (TransitionStep::Warp, ConversationStep::Talk,
...). A number is allowed only as 0 in a comparison (0 always means that a
machine is not running) and in the headers that name the steps. Story flags
are named by world/story_flags.h (eventFlags[kFlagDinner]), music and sound
effects by core/sounds.h (and only core/audio plays them), buttons and
directions by core/input.h. A line that must
use a raw number (a test of the save file's layout) says why after
"// bare:". In src/, a step is set only in its own machine's files
(OWNERS); other modules call the machine's start function.

    tools/check_names.py [SOURCE_DIR...]   (default: src tests)
Prints each offending line and exits 1 when there is one.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

# The variables that hold a machine's step.
STATE_VARS = [
    'titleState', 'cgEventState', 'endingState', 'saveState', 'loadState', 'battleStep',
    'transitionState', 'transitionKind', 'subSequenceState', 'menuState', 'fieldItemState',
    'fieldSpellState', 'PickState', 'ChoiceState', 'conversationState', 'SearchState',
    'FieldMessageState', 'warpState', 'equipState',
    # the battle's own steps
    'menuStep', 'attackStep', 'spellStep', 'itemStep', 'enemyStep', 'enemyStatusStep', 'levelUpStep',
]
VAR = r'\b(?:%s)\b(?:\[[^\]]*\])?' % '|'.join(STATE_VARS)
# gs.x = 5; x == 5; x != 5; x >= 500 ...
ASSIGN = re.compile(VAR + r'\s*(=|\+=|-=)\s*-?\d')
COMPARE = re.compile(VAR + r'\s*(==|!=|<=|>=|<|>)\s*(-?\d+)\b')
# the key of the dump and the tests: j["ModeFlags"]["titleState"], 10
SWITCH = re.compile(r'switch\s*\(\s*(?:[\w.]+\.)?(' + '|'.join(STATE_VARS) + r')\b')
CASE = re.compile(r'\bcase\s+-?\d+\s*:')
# the tests' checks: EXPECT_EQ(gs.menuState, 20), ASSERT_NE(20, *j["ModeFlags"]["menuState"])
CHECK = re.compile(r'\b(?:EXPECT|ASSERT)_(?:EQ|NE|GE|LE|GT|LT)\(\s*(?:[^,]*' + VAR + r'[^,]*,\s*(-?\d+)\s*\)'
                   r'|(-?\d+)\s*,[^,)]*' + VAR + r')')
# sounds: by their names in core/sounds.h, and only through core/audio
SOUND = re.compile(r'\b(?:PlayMusic|PlayMusicOnce|PlayEffect|PlayEffectOnce|PlayEffectIfIdle|StopEffect)\(\s*\d')
ENGINE_SOUND = re.compile(r'\b(?:PlaySoundMem|StopSoundMem|CheckSoundMem)\(')
# buttons and directions: by their names in core/input.h
INPUT = re.compile(r'\b(?:ButtonPressed\(|(?:buttonPressed|buttonMode|keyLatch|joyLatch|mouseClick|mouseLatch)\[)\s*\d'
                   r'|\bdir[XY]\s*(?:==|!=|=)\s*[12]\b|\.dir[XY]\s*=\s*[12]\b|\bbuttonMode\[\w+\]\s*(?:==|!=|=)\s*\d')
# Who may set a machine's step: its own files. Every other module starts it
# through its start function (StartTransition, StartScene, StartPick, ...).
OWNERS = {
    'src/world/transition.cpp': ['transitionState', 'transitionKind', 'subSequenceState'],
    'src/battle/battle_lead_in.cpp': ['transitionState'],  # the battle's steps of the transition machine
    'src/ui/conversation.cpp': ['conversationState'],
    'src/ui/services.cpp': ['conversationState'],
    'src/ui/field_menu.cpp': ['menuState', 'fieldItemState', 'fieldSpellState', 'warpState', 'equipState'],
    'src/ui/field_items.cpp': ['menuState', 'fieldItemState'],
    'src/ui/field_spells.cpp': ['menuState', 'fieldSpellState', 'warpState'],
    'src/ui/warp_page.cpp': ['warpState'],
    'src/ui/equipment_page.cpp': ['menuState', 'equipState'],
    'src/ui/windows.cpp': ['PickState', 'ChoiceState'],
    'src/ui/field_messages.cpp': ['FieldMessageState'],
    'src/world/field_events.cpp': ['SearchState'],
    'src/front/save_screens.cpp': ['saveState', 'loadState'],
    'src/front/title.cpp': ['titleState'],
    'src/front/gallery.cpp': ['titleState'],  # the gallery is one of the title's screens
    'src/front/ending.cpp': ['endingState'],
    'src/front/scene_player.cpp': ['cgEventState'],
}
BATTLE_VARS = ['battleStep', 'menuStep', 'attackStep', 'spellStep', 'itemStep', 'enemyStep', 'enemyStatusStep',
               'levelUpStep']
WRITE = re.compile(r'\b(%s)\b(?:\[[^\]]*\])?\s*(?:=(?!=)|\+=|-=)' % '|'.join(STATE_VARS))


def foreign_writes(path, lines):
    """Lines of src/ that set another module's step."""
    rel = os.path.relpath(path, ROOT).replace(os.sep, '/')
    if not rel.startswith('src/'):
        return []
    own = set(OWNERS.get(rel, []))
    if rel.startswith('src/battle/'):
        own.update(BATTLE_VARS)
    found = []
    for n, line in enumerate(lines, 1):
        code = line.split('//')[0]
        for m in WRITE.finditer(code):
            if m.group(1) not in own:
                found.append((n, line))
                break
    return found


# eventFlags[5], F(5) in the story rules, ["eventFlags"][5] in the tests
FLAG = re.compile(r'(?:\beventFlags\[|\bF\(|\["eventFlags"\]\[)\s*\d')


def offences(path, text):
    found = []
    lines = text.split('\n')
    for n, line in enumerate(lines, 1):
        if '// bare:' in line:
            continue
        code = line.split('//')[0]
        if FLAG.search(code) or SOUND.search(code) or INPUT.search(code):
            found.append((n, line))
            continue
        if ENGINE_SOUND.search(code) and '/platform/' not in path and not path.endswith('core/audio.cpp'):
            found.append((n, line))
            continue
        if ASSIGN.search(code):
            found.append((n, line))
            continue
        if any((m.group(1) or m.group(2)) != '0' for m in CHECK.finditer(code)):
            found.append((n, line))
            continue
        for m in COMPARE.finditer(code):
            if m.group(2) != '0':
                found.append((n, line))
                break
    # case labels inside a switch on a step variable (not in nested switches)
    for m in SWITCH.finditer(text):
        start = text.index('{', m.end())
        depth, i = 0, start
        while i < len(text):
            c = text[i]
            if c == '{':
                depth += 1
            elif c == '}':
                depth -= 1
                if depth == 0:
                    break
            elif depth == 1 and text.startswith('switch', i):
                # skip a nested switch wholly
                j = text.index('{', i)
                d2 = 0
                while j < len(text):
                    if text[j] == '{':
                        d2 += 1
                    elif text[j] == '}':
                        d2 -= 1
                        if d2 == 0:
                            break
                    j += 1
                i = j
            elif depth == 1 and CASE.match(text, i):
                n = text.count('\n', 0, i) + 1
                found.append((n, lines[n - 1]))
            i += 1
    return sorted(set(found))


def main(argv):
    dirs = argv[1:] or ['src', 'tests']
    bad = 0
    for d in dirs:
        for folder, _, files in os.walk(os.path.join(ROOT, d)):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8') as f:
                    text = f.read()
                for n, line in offences(path, text):
                    print(f'{os.path.relpath(path, ROOT)}:{n}: bare number: {line.strip()}')
                    bad += 1
                for n, line in foreign_writes(path, text.split('\n')):
                    print(f'{os.path.relpath(path, ROOT)}:{n}: sets another module\'s step '
                          f'(call its start function): {line.strip()}')
                    bad += 1
    if bad:
        print(f'{bad} offences; use the names of the steps, flags and sounds, and the start functions')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
