#!/usr/bin/env python3
"""Checks that no source includes a folder above its own.

The folders of src/ stand in layers, lowest first (HACKING.md draws them).
A file may include its own folder and the folders below it, never one above:
a screen starts a higher one through core/starts.h, and the shell, on top,
puts the screens together. The platform includes nothing of the game, and
its backends (platform/sdl, platform/web) only their own files and the
shared ones at its root. main.cpp and main_web.cpp, beside the folders, are
the program's entry and may include anything.

An include that must still run upwards is listed in KNOWN with its reason;
the list may only shrink.

    tools/check_layers.py [SOURCE_DIR]   (default: src)
    tools/check_layers.py --self-test    (plants a bad include in a copy of
                                          src and expects it to be refused)
Prints each offending include and exits 1 when there is one.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

# Lowest first.
LAYERS = ['platform', 'core', 'data', 'world', 'story', 'ui', 'battle', 'front', 'shell']
RANK = {name: i for i, name in enumerate(LAYERS)}
BACKENDS = ['sdl', 'web']

# (including file under src/, included path): why it still runs upwards.
KNOWN = {
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def offences(src):
    found = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            parts = rel.split('/')
            if len(parts) == 1:
                continue  # main.cpp, main_web.cpp: the entry points
            own = parts[0]
            if own not in RANK:
                found.append((rel, 0, '', 'folder %s/ has no place in the layers' % own))
                continue
            backend = parts[1] if own == 'platform' and len(parts) > 2 else None
            with open(path, encoding='utf-8') as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    inc = m.group(1)
                    target = inc.split('/')
                    if len(target) == 1:
                        continue  # a file of the build folder, not a layer
                    why = None
                    if target[0] not in RANK:
                        why = 'includes %s, which is in no layer' % inc
                    elif RANK[target[0]] > RANK[own]:
                        why = '%s/ includes %s/, a layer above it' % (own, target[0])
                    elif target[0] == 'platform' and len(target) > 2 and target[1] in BACKENDS:
                        if backend != target[1]:
                            why = 'only platform/%s/ includes its own files' % target[1]
                    if why and (rel, inc) not in KNOWN:
                        found.append((rel, n, line.strip(), why))
    return found


def check(src):
    found = offences(src)
    for rel, n, line, why in found:
        print('src/%s:%d: %s  (%s)' % (rel, n, line, why))
    return 1 if found else 0


def self_test():
    """The check passes on a copy of src and refuses each planted include."""
    plants = [
        ('core/rng.cpp', '#include "shell/app.h"'),
        ('platform/files.cpp', '#include "core/game_state.h"'),
        ('platform/sdl/system_sdl.cpp', '#include "platform/web/web.h"'),
        ('world/movement.cpp', '#include "ui/conversation.h"'),
    ]
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, 'src')
        shutil.copytree(os.path.join(ROOT, 'src'), copy)
        if offences(copy):
            print('FAIL the unchanged copy of src/ is refused')
            failed += 1
        for rel, line in plants:
            path = os.path.join(copy, rel)
            with open(path, encoding='utf-8') as f:
                text = f.read()
            with open(path, 'w', encoding='utf-8') as f:
                f.write(line + '\n' + text)
            p = subprocess.run([sys.executable, os.path.abspath(__file__), copy], capture_output=True, text=True)
            if p.returncode != 1 or ('src/%s:1:' % rel) not in p.stdout:
                print('FAIL %s planted in %s is not refused' % (line, rel))
                failed += 1
            else:
                print('ok   %s in %s refused' % (line, rel))
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ['--self-test']:
        return self_test()
    src = argv[1] if len(argv) > 1 else os.path.join(ROOT, 'src')
    return check(src)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
