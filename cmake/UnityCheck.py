#!/usr/bin/env python3
"""The check of the unity build's groups (cmake/Zorval.cmake, zorval_unity).

A unity group compiles its sources as one unit, one after the other, so what
one source keeps to itself meets the next: names with internal linkage (in an
anonymous namespace, static, or const at namespace scope), enumerators of an
unscoped enum, types and aliases defined in the source, macros it defines and
leaves defined, and the names a file-scope `using namespace` brings in. Two
sources of one group that keep the same name to themselves either fail to
compile together or, worse, quietly call the other one's overload. This check
fails the build first, naming both files, so the helper is renamed (or the
macro undefined at the end of its file) before the compiler meets them.

Usage: UnityCheck.py <groups file> <stamp file> <root>
The groups file holds "<target>\t<group>\t<source>" lines (written at
configure time). The names of each namespace that headers under <root>
declare are read to judge a `using namespace`.
"""
import os
import re
import sys
from collections import defaultdict

TOKEN = re.compile(r'[A-Za-z_]\w*|::|->|<<=|>>=|<<|>>|[0-9][\w.\']*|\S')
TYPE_KEYS = {'class', 'struct', 'union', 'enum'}
# Names whose overloads are meant to sit side by side, found by argument
# (a same-signature pair still fails the compiler, loudly).
SKIP_NAMES = {'operator', 'main', 'PrintTo', 'qHash', 'swap'}


LEXEME = re.compile(r'//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?R"(?P<d>[^(\s]{0,16})\(.*?\)(?P=d)"'
                    r'|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def strip(text):
    """Code without comments and literals, and the preprocessor lines apart."""
    def blank(m):
        t = m.group(0)
        if t.startswith('//'):
            return ''
        if t.startswith('/*'):
            return ' ' + '\n' * t.count('\n')
        return ' "" ' if t.endswith('"') else ' 0 '
    code = LEXEME.sub(blank, text)
    out = []
    directives = []
    lines = code.split('\n')
    k = 0
    while k < len(lines):
        line = lines[k]
        if line.lstrip().startswith('#'):
            buf = [line.rstrip('\\')]
            while line.endswith('\\') and k + 1 < len(lines):
                k += 1
                line = lines[k]
                buf.append(line.rstrip('\\'))
            directives.append(' '.join(buf))
        else:
            out.append(line)
        k += 1
    return '\n'.join(out), directives


def declarations(text):
    """(namespace path, name, file-local?) of every namespace-scope name, and
    the namespaces named by file-scope using-directives."""
    code, _ = strip(text)
    tokens = TOKEN.findall(code)
    names = []
    usings = []
    declared = []
    aliased = []
    stack = []  # ('ns', name) | ('anon',) | ('link',) | ('block',) | ('init',) | ('enum', path, local)
    stmt = []
    i = 0

    def at_ns_scope():
        return all(s[0] in ('ns', 'anon', 'link') for s in stack)

    def path():
        return '::'.join(s[1] for s in stack if s[0] == 'ns')

    def in_anon():
        return any(s[0] == 'anon' for s in stack)

    def record(name, local):
        if name and name not in SKIP_NAMES and not name.startswith('__'):
            names.append((path(), name, local))

    def without_template(words):
        out = []
        k = 0
        while k < len(words):
            if words[k] == 'template' and k + 1 < len(words) and words[k + 1] == '<':
                depth = 0
                k += 1
                while k < len(words):
                    if words[k] == '<':
                        depth += 1
                    elif words[k] == '>':
                        depth -= 1
                        if depth == 0:
                            break
                    elif words[k] == '>>':
                        depth -= 2
                        if depth <= 0:
                            break
                    k += 1
                k += 1
                continue
            out.append(words[k])
            k += 1
        return out

    def top_level(words, stop):
        depth = 0
        for k, w in enumerate(words):
            if w in '([':
                depth += 1
            elif w in ')]':
                depth -= 1
            elif depth == 0 and w in stop:
                return k
        return -1

    def declared_name(words):
        """The name a namespace-scope statement declares, and whether it is a function."""
        cut = top_level(words, ('=',))
        head = words if cut < 0 else words[:cut]
        paren = head.index('(') if '(' in head else -1
        if paren > 0:
            before = head[:paren]
            if 'operator' in before:
                return None, True
            if len(before) >= 2 and before[-2] == '::':
                return None, True  # a qualified name: declared elsewhere
            if len(before) < 2:
                return None, True  # a macro's invocation
            name = before[-1]
            # A variable initialised in parentheses still names itself here.
            return (name if re.match(r'[A-Za-z_]\w*$', name) else None), True
        brackets = head.index('[') if '[' in head else len(head)
        idents = [w for w in head[:brackets] if re.match(r'[A-Za-z_]\w*$', w)]
        if len(idents) < 2 or (len(head) >= 2 and head[-2] == '::'):
            return None, False
        return idents[-1], False

    def without_attributes(words):
        # [[maybe_unused]] and the like say nothing of the name declared.
        out, k = [], 0
        while k < len(words):
            if words[k] == '[' and k + 1 < len(words) and words[k + 1] == '[':
                depth = 0
                while k < len(words):
                    depth += {'[': 1, ']': -1}.get(words[k], 0)
                    k += 1
                    if depth == 0:
                        break
                continue
            out.append(words[k])
            k += 1
        return out

    def finish(words, ended_by_body):
        words = without_attributes(without_template(words))
        if not words:
            return
        if words[0] == 'using':
            if len(words) > 1 and words[1] == 'namespace':
                usings.append(''.join(words[2:]).lstrip(':'))
            elif '=' in words and re.match(r'[A-Za-z_]\w*$', words[1]):
                record(words[1], True)
                aliased.append((path(), words[1], ''.join(words[words.index('=') + 1:]).lstrip(':')))
            elif len(words) >= 4 and words[-2] == '::' and re.match(r'[A-Za-z_]\w*$', words[-1]):
                # using a::Name; puts Name here for the sources after it
                declared.append((path(), words[-1], ''.join(words[1:])))
            return
        if words[0] in ('extern', 'friend', 'static_assert', 'namespace') or words[0].startswith('Q_') \
                or words[0].isupper():
            return
        if words[0] == 'typedef':
            idents = [w for w in words if re.match(r'[A-Za-z_]\w*$', w)]
            if idents:
                record(idents[-1], True)
            return
        head = words[:words.index('(')] if '(' in words else words
        local = in_anon() or 'static' in head
        name, function = declared_name(words)
        if name is None:
            return
        if not function and not local:
            cut = top_level(words, ('=', '{'))
            spec = words if cut < 0 else words[:cut]
            local = ('const' in spec and '*' not in spec) or 'constexpr' in spec
        record(name, local)

    while i < len(tokens):
        t = tokens[i]
        if t == '{':
            if at_ns_scope():
                words = stmt
                if words and words[-1] == 'namespace' or (len(words) >= 2 and words[-2] == 'namespace' and words[0] in ('namespace', 'inline')):
                    stack.append(('anon',) if words[-1] == 'namespace' else ('ns', words[-1]))
                    stmt = []
                elif words and 'namespace' in words[:2] and words[0] in ('namespace', 'inline'):
                    # namespace a::b {
                    stack.append(('ns', ''.join(w for w in words if w not in ('namespace', 'inline'))))
                    stmt = []
                elif words == ['extern', '""']:
                    stack.append(('link',))
                    stmt = []
                else:
                    plain = without_template(words)
                    keyword = next((w for w in plain if w in TYPE_KEYS), None)
                    eq = top_level(plain, ('=', '('))
                    kpos = plain.index(keyword) if keyword else -1
                    if keyword and (eq < 0 or kpos < eq):
                        after = plain[kpos + 1:]
                        scoped = keyword == 'enum' and after and after[0] in ('class', 'struct')
                        if scoped:
                            after = after[1:]
                        name = next((w for w in after if re.match(r'[A-Za-z_]\w*$', w)
                                     and w not in ('final', 'alignas')), None)
                        if name and not (len(after) > 1 and after[1] == '::'):
                            record(name, True)
                        if keyword == 'enum' and not scoped:
                            stack.append(('enum', path(), True))
                        else:
                            stack.append(('block',))
                        stmt = ['__typebody__']
                    elif top_level(plain, ('=',)) >= 0 or '(' not in plain:
                        stack.append(('init',))
                        stmt.append('{')
                    else:
                        finish(plain, True)
                        stack.append(('block',))
                        stmt = ['__body__']
            else:
                stack.append(('block',))
            i += 1
            continue
        if t == '}':
            top = stack.pop() if stack else ('block',)
            if at_ns_scope():
                if top[0] in ('ns', 'anon', 'link'):
                    stmt = []
                elif stmt == ['__body__']:
                    stmt = []
            i += 1
            continue
        if stack and stack[-1][0] == 'enum':
            # enumerators: the names before ',' '=' or '}' at the enum's own depth
            if re.match(r'[A-Za-z_]\w*$', t) and i + 1 < len(tokens) and tokens[i + 1] in (',', '=', '}') \
                    and (i == 0 or tokens[i - 1] in ('{', ',')):
                names.append((stack[-1][1], t, True))
            i += 1
            continue
        if at_ns_scope():
            if t == ';':
                if stmt and stmt[0] not in ('__typebody__', '__body__'):
                    finish(stmt, False)
                stmt = []
            else:
                if stmt == ['__body__']:
                    stmt = []
                stmt.append(t)
        i += 1
    return names, usings, declared, aliased


def macros(text):
    _, directives = strip(text)
    defined = {}
    for d in directives:
        m = re.match(r'\s*#\s*(define|undef)\s+([A-Za-z_]\w*)', d)
        if not m:
            continue
        if m.group(1) == 'define':
            defined[m.group(2)] = True
        else:
            defined.pop(m.group(2), None)
    return set(defined)


def identifiers(text):
    code, directives = strip(text)
    return set(re.findall(r'[A-Za-z_]\w*', code + '\n' + '\n'.join(directives)))


def namespace_names(root):
    """Every name the headers under root declare, by namespace."""
    found = defaultdict(set)
    for top, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith('.') and d != 'build']
        for f in files:
            if f.endswith('.h'):
                try:
                    text = open(os.path.join(top, f), encoding='utf-8', errors='replace').read()
                except OSError:
                    continue
                for ns, name, _ in declarations(text)[0]:
                    found[ns].add(name)
    return found


def main():
    groups_file, stamp, root = sys.argv[1:4]
    groups = defaultdict(list)
    for line in open(groups_file, encoding='utf-8'):
        parts = line.rstrip('\n').split('\t')
        if len(parts) == 3:
            groups[(parts[0], parts[1])].append(parts[2])
    cache = {}

    def facts(path):
        if path not in cache:
            text = open(path, encoding='utf-8', errors='replace').read()
            names, usings, declared, aliased = declarations(text)
            local = {(ns, n) for ns, n, is_local in names if is_local}
            cache[path] = (local, usings, macros(text), identifiers(text), declared, set(aliased))
        return cache[path]

    headers = None
    faults = []
    for (target, group), files in sorted(groups.items()):
        if len(files) < 2:
            continue
        owner = {}
        for f in files:
            local, usings, defined, _, _, _ = facts(f)
            for key in sorted(local):
                if key in owner and owner[key] != f:
                    ns, name = key
                    faults.append(f'{target} [{group}]: "{(ns + "::" if ns else "") + name}" is kept to itself by both '
                                  f'{os.path.relpath(owner[key], root)} and {os.path.relpath(f, root)}: rename one')
                owner.setdefault(key, f)
        for f in files:
            local, usings, defined, _, _, _ = facts(f)
            for macro in sorted(defined):
                for g in files:
                    if g != f and macro in facts(g)[3]:
                        faults.append(f'{target} [{group}]: the macro {macro} of {os.path.relpath(f, root)} stays defined '
                                      f'into {os.path.relpath(g, root)}: #undef it at the end of its file')
            for ns, name, whole in facts(f)[4]:
                for g in files:
                    # an alias of the same type beside it is the same name
                    if g != f and (ns, name) in facts(g)[0] and (ns, name, whole.lstrip(':')) not in facts(g)[5]:
                        faults.append(f'{target} [{group}]: "using {whole}" of {os.path.relpath(f, root)} puts {name} '
                                      f'beside the {name} of {os.path.relpath(g, root)}: rename the helper')
            for ns in usings:
                if headers is None:
                    headers = namespace_names(root)
                brought = headers.get(ns, set())
                for g in files:
                    if g == f:
                        continue
                    for lns, name in sorted(facts(g)[0]):
                        if name in brought:
                            faults.append(f'{target} [{group}]: "using namespace {ns}" of {os.path.relpath(f, root)} '
                                          f'brings {ns}::{name} beside the {name} of {os.path.relpath(g, root)}: rename '
                                          f'the helper or qualify the names')
    if faults:
        for fault in faults:
            print('unity check: ' + fault)
        print(f'unity check: {len(faults)} fault(s): sources of one unity group compile as one')
        sys.exit(1)
    with open(stamp, 'w') as out:
        out.write('ok\n')


if __name__ == '__main__':
    main()
