#!/usr/bin/env python3
"""Content checks run as a test: generated tables up to date, dialogue sources
well formed, map drafts reproducible, and the validator's rules."""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))


def run(args):
    p = subprocess.run([sys.executable] + args, cwd=ROOT, capture_output=True, text=True)
    sys.stdout.write(p.stdout)
    sys.stderr.write(p.stderr)
    return p.returncode == 0


def drafts_reproducible():
    """author.py must write exactly the committed sources."""
    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, 'content', 'maps'))
        os.makedirs(os.path.join(tmp, 'content', 'world'))
        if not run(['tools/mapc/author.py', tmp]):
            return False
        ok = True
        for sub in ('maps', 'world'):
            for name in os.listdir(os.path.join(tmp, 'content', sub)):
                with open(os.path.join(tmp, 'content', sub, name), encoding='utf-8') as f:
                    new = f.read()
                with open(os.path.join(ROOT, 'content', sub, name), encoding='utf-8') as f:
                    old = f.read()
                if new != old:
                    print(f'content/{sub}/{name} differs from tools/mapc/author.py output')
                    ok = False
        return ok


def main():
    checks = [
        ('world tables generated', lambda: run(['tools/textgen/worldgen.py', '--check'])),
        ('dialogue sources', lambda: run(['tools/textgen/dialoguegen.py', '--check', 'content/dialogue'])),
        ('scene scripts', lambda: run(['tools/textgen/scenegen.py', '--check', 'content/scenes'])),
        ('map drafts reproducible', drafts_reproducible),
        ('map and story rules', lambda: run(['tools/mapc/validate.py'])),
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
