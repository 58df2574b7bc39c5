#!/usr/bin/env python3
# Every text the program shows has a translation in each language: the texts
# are found the way Qt's own lupdate finds them (tr(), translate(),
# QT_TR_NOOP, QT_TRANSLATE_NOOP, the forms' strings), plus the texts handed
# to the small translate helpers the views use,
#   QString Tr(const char *text) { return QCoreApplication::translate("Ctx", text); }
# called with a literal in the same file, or in a file including the header
# that defines or declares the helper, plus the entries of the resource text
# modules (a header's X(Name, "text") list under its Context constant, whose
# constants fetch the text in that context). A language's translations are all its modules
# together (<name>_<LANG>.ts under the given folders), as the program installs
# them side by side.
#   TextCheck.py --lupdate <path> --root <repo> --sources <dir>... --ts <dir>... --languages ENG ZHH CHS
#                [--blocks <dir>]
# The .ts files are kept by hand, so with --blocks the texts a language lacks
# are also written, as <context> blocks in the files' own layout, to
# <dir>/missing_<LANG>.ts: ready to paste before </TS> once translated (the
# English ones already hold their source).
import argparse
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

LITERAL = r'"(?:[^"\\]|\\.)*"'
HELPER = re.compile(r'QString\s+(\w+)\s*\(\s*const\s+char\s*\*\s*(\w+)\s*\)\s*\{[^{}]*?'
                    r'translate\(\s*("[^"]+"|\w+)\s*,\s*\2\s*\)', re.S)


def unquote(parts):
    raw = ''.join(p[1:-1] for p in parts)
    return raw.encode('utf-8').decode('unicode_escape').encode('latin-1').decode('utf-8')


def read_ts(path):
    texts = {}
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            translation = message.find('translation')
            done = translation is not None and translation.get('type') not in ('unfinished', 'obsolete', 'vanished')
            texts[(name, message.findtext('source') or '')] = (translation.text or '') if done else ''
    return texts


def ts_text(text):
    # As the hand-kept files spell it: the five entities, carriage returns
    # as character references.
    return escape(text, {"'": '&apos;', '"': '&quot;'}).replace('\r', '&#13;')


def ts_blocks(language, keys):
    lines = []
    by_context = {}
    for context, text in sorted(keys):
        by_context.setdefault(context, []).append(text)
    for context, texts in by_context.items():
        lines += ['<context>', '    <name>%s</name>' % ts_text(context)]
        for text in texts:
            translation = ts_text(text) if language == 'ENG' else ''
            lines += ['    <message>', '        <source>%s</source>' % ts_text(text),
                      '        <translation>%s</translation>' % translation, '    </message>']
        lines.append('</context>')
    return '\n'.join(lines) + '\n' if lines else ''


def source_files(folders):
    for folder in folders:
        for path, _, names in os.walk(folder):
            for name in names:
                if name.endswith(('.cpp', '.h')):
                    yield os.path.join(path, name)


def helper_texts(folders, root):
    files = {f: open(f, encoding='utf-8').read() for f in source_files(folders)}
    uses = []
    for path, text in files.items():
        for match in HELPER.finditer(text):
            name, _, context = match.groups()
            if not context.startswith('"'):
                named = re.search(r'\b' + context + r'(?:\[\])?\s*=\s*"([^"]+)"', text)
                if not named:
                    continue
                context = named.group(1)
            else:
                context = context[1:-1]
            # A helper defined in a header, or declared in the header of its
            # source, serves every file that includes that header.
            header = path if path.endswith('.h') else path[:-len('.cpp')] + '.h'
            if header != path:
                uses.append((path, name, context))
            if header in files and re.search(r'QString\s+' + name + r'\s*\(\s*const\s+char', files[header]):
                include = '#include "' + os.path.relpath(header, root).replace(os.sep, '/') + '"'
                uses += [(other, name, context) for other, body in files.items() if include in body]
    found = set()
    for path, name, context in uses:
        for call in re.finditer(r'(?<![\w.>])' + name + r'\(\s*((?:' + LITERAL + r'\s*)+)\)', files[path]):
            found.add((context, unquote(re.findall(LITERAL, call.group(1)))))
    return found


MODULE_CONTEXT = re.compile(r'\bconst\s+char\s*\*\s*Context\s*=\s*"([^"]+)"')
MODULE_LIST = re.compile(r'#define\s+\w+\(X\)\s*\\\n((?:.*\\\n)*.*)')
MODULE_ENTRY = re.compile(r'\bX\(\s*\w+\s*,\s*((?:' + LITERAL + r'\s*)+)\)')


def module_texts(folders):
    found = set()
    for path in source_files(folders):
        if not path.endswith('.h'):
            continue
        text = open(path, encoding='utf-8').read()
        context = MODULE_CONTEXT.search(text)
        if not context:
            continue
        for block in MODULE_LIST.finditer(text):
            for entry in MODULE_ENTRY.finditer(block.group(1)):
                source = unquote(re.findall(LITERAL, entry.group(1)))
                # The empty text has no entry: it is nothing to translate.
                if source:
                    found.add((context.group(1), source))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--lupdate', required=True)
    parser.add_argument('--root', required=True)
    parser.add_argument('--sources', nargs='+', required=True)
    parser.add_argument('--ts', nargs='+', required=True)
    parser.add_argument('--languages', nargs='+', required=True)
    parser.add_argument('--blocks')
    args = parser.parse_args()
    folders = [os.path.join(args.root, s) for s in args.sources]

    with tempfile.TemporaryDirectory() as work:
        found = os.path.join(work, 'found.ts')
        run = subprocess.run([args.lupdate, '-silent', '-no-obsolete', '-locations', 'none', '-I', args.root]
                             + folders + ['-ts', found], capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(found):
            print('TextCheck: lupdate failed: ' + run.stderr)
            return 2
        shown = set(read_ts(found))
    shown |= helper_texts(folders, args.root)
    shown |= module_texts(folders)

    missing = []
    for language in args.languages:
        held = {}
        for folder in args.ts:
            folder = os.path.join(args.root, folder)
            for name in sorted(os.listdir(folder)):
                if name.endswith('_' + language + '.ts'):
                    held.update(read_ts(os.path.join(folder, name)))
        for key in sorted(shown):
            if not held.get(key):
                missing.append((language, key))
    for language, (context, text) in missing:
        print('%s: %s "%s"' % (language, context, text.replace('\n', '\\n').replace('\r', '\\r')))
    if args.blocks:
        os.makedirs(args.blocks, exist_ok=True)
        for language in args.languages:
            keys = [key for lang, key in missing if lang == language]
            path = os.path.join(args.blocks, 'missing_' + language + '.ts')
            with open(path, 'w', encoding='utf-8') as out:
                out.write(ts_blocks(language, keys))
            if keys:
                print('TextCheck: %s blocks in %s' % (language, path))
    print('TextCheck: %d text(s) without a translation' % len(missing))
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
