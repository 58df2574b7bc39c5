#!/usr/bin/env python3
# The blocks the check writes for the missing texts are what the hand-kept
# .ts files hold: pasted before </TS> of a copy of the fixture (the empty
# translations filled in, the English ones as written), the check then finds
# nothing missing. The fixture's texts include quotes, an ampersand, angle
# brackets and a carriage return, which must come back as the same key.
#   BlocksRoundTrip.py --lupdate <path> --check <TextCheck.py> --fixture <dir>
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def run_check(args, root, blocks=None):
    command = [sys.executable, args.check, '--lupdate', args.lupdate, '--root', root, '--sources', 'lib',
               '--ts', 'lib/i18n', '--languages', 'ENG', 'CHS']
    if blocks:
        command += ['--blocks', blocks]
    run = subprocess.run(command, capture_output=True, text=True)
    print(run.stdout, end='')
    return run.returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--lupdate', required=True)
    parser.add_argument('--check', required=True)
    parser.add_argument('--fixture', required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        root = os.path.join(work, 'fixture')
        shutil.copytree(args.fixture, root)
        blocks = os.path.join(work, 'blocks')
        if run_check(args, root, blocks) != 1:
            print('BlocksRoundTrip: the fixture should lack translations')
            return 1
        for language in ('ENG', 'CHS'):
            text = open(os.path.join(blocks, 'missing_' + language + '.ts'), encoding='utf-8').read()
            text = re.sub(r'<translation></translation>', '<translation>译</translation>', text)
            path = os.path.join(root, 'lib', 'i18n', 'lib_' + language + '.ts')
            ts = open(path, encoding='utf-8').read()
            open(path, 'w', encoding='utf-8').write(ts.replace('</TS>', text + '</TS>'))
        if run_check(args, root) != 0:
            print('BlocksRoundTrip: pasted blocks left texts missing')
            return 1
    print('BlocksRoundTrip: pasted blocks translate every text')
    return 0


if __name__ == '__main__':
    sys.exit(main())
