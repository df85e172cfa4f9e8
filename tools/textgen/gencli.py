"""What the text generators share: C string quoting, and the command line
that checks the sources or writes the generated C++ source (only when its
text changed, so the build does not recompile it needlessly)."""
import os
import sys


def c_str(s):
    return '"' + s.replace('\\', '\\\\').replace('"', '\\"') + '"'


def write_if_changed(path, text):
    old = None
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            old = f.read()
    if old != text:
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)


def run(argv, name, usage, load_all, generate):
    """load_all(src) returns the loaded parts followed by the list of errors;
    generate takes the loaded parts."""
    check = bool(argv) and argv[0] == '--check'
    args = argv[1:] if check else argv
    if (check and len(args) != 1) or (not check and len(args) != 2):
        print(usage, file=sys.stderr)
        return 2
    *loaded, errs = load_all(args[0])
    for e in errs:
        print(f'{name}: {e}', file=sys.stderr)
    if errs:
        return 1
    if not check:
        write_if_changed(args[1], generate(*loaded))
    return 0
