#!/usr/bin/env python3
"""Content checks run as a test: world tables and dialogue sources
well formed, the validator's rules, the story bible up to date, no state
machine step, story flag or sound written as a bare number, and no include
against the layer order. The map text files and the world tables are the
sources; the C++ tables are generated from them at build time."""
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))


def run(args):
    p = subprocess.run([sys.executable] + args, cwd=ROOT, capture_output=True, text=True)
    sys.stdout.write(p.stdout)
    sys.stderr.write(p.stderr)
    return p.returncode == 0


def main():
    checks = [
        ('world tables well formed', lambda: run(['tools/textgen/worldgen.py', '--check'])),
        ('dialogue sources', lambda: run(['tools/textgen/dialoguegen.py', '--check', 'content/dialogue'])),
        ('scene scripts', lambda: run(['tools/textgen/scenegen.py', '--check', 'content/scenes'])),
        ('map and story rules', lambda: run(['tools/mapc/validate.py'])),
        ('story bible up to date', lambda: run(['tools/textgen/biblegen.py', '--check'])),
        ('steps, flags and sounds named', lambda: run(['tools/check_names.py'])),
        ('includes follow the layers', lambda: run(['tools/check_layers.py'])),
    ]
    passed = failed = 0
    for name, fn in checks:
        if fn():
            passed += 1
            print(f'ok   {name}')
        else:
            failed += 1
            print(f'FAIL {name}')
    print(f'{passed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
