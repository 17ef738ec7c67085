#!/usr/bin/env python3
"""Checks that every file includes only headers of libraries its own link line reaches.

The project root is an include folder of every library, so the compiler lets any file include any
header: this check holds the fence the link lines draw. A file of a library may include the headers
of its own library and of the libraries its link line names (engine_core, a group, stands for the
rooms it names); a link line is private, so what a named library links is not reached. A test
program's files (its folder's sources, the support files it compiles and the tests' own headers they
include) may include what the program's link line in tests/CMakeLists.txt reaches; so may the
sources of the other programs the CMake files make from listed sources. Benchmarks and fuzz
harnesses, and programs linking what ambrelle_included_libraries finds, link what they include by
construction and are not checked.

A header belongs to the library whose folder holds it (the deepest one: engine/core/util/ is
engine_core_util's, platform/net/ platform_net's). Both forms of include are read: a quoted name is
looked up in the including file's own folder first, as the compiler does; a name in angle brackets
only in the include folders (the project root, and tests/ for a test program's files), so that
<game/online/session/net_room.h> is the project's header and <vector> or <SDL.h> a system's or a
dependency's, which is not checked. Libraries are read from the CMake files:
ambrelle_add_library(NAME LINKS ... EXCLUDE ...), add_library(NAME INTERFACE), add_executable and
the target_link_libraries and target_sources that follow; names with "::", variables the files do
not set and generator expressions are external and ignored.

It also fails when link lines come back round to where they start, or when the engine or the
platform names a game library: lower rooms never use higher ones. Prints each offending include
as "file:line: ..." (and each such line) and exits 1 when there is one. With a folder as
its argument it checks that tree instead of the one it lies in.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
SKIPPED_TOP = {"bench", "fuzz", "scripts", "data", "build"}
# Build-time generators of a library's own sources: each includes the header whose definitions it
# writes, and cannot link the library it builds.
GENERATORS = {"cp932_table_gen": ["engine_core_text"]}
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def tokenize(text):
    """The commands of a CMake file as (name, [arguments], line)."""
    commands = []
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c == "#":
            while i < n and text[i] != "\n":
                i += 1
        elif c.isalpha() or c == "_":
            m = re.match(r"[A-Za-z_][A-Za-z0-9_]*", text[i:])
            name = m.group(0)
            i += len(name)
            while i < n and text[i] in " \t":
                i += 1
            if i >= n or text[i] != "(":
                continue
            i += 1
            start_line, depth, args, current = line, 1, [], ""
            while i < n and depth > 0:
                c = text[i]
                if c == '"':
                    j = i + 1
                    while j < n and text[j] != '"':
                        j += 2 if text[j] == "\\" else 1
                    current += text[i + 1:j]
                    line += text[i:j].count("\n")
                    i = j + 1
                    continue
                if c == "#" and not current:
                    while i < n and text[i] != "\n":
                        i += 1
                    continue
                if c == "(":
                    depth += 1
                elif c == ")":
                    depth -= 1
                    if depth == 0:
                        break
                if c in " \t\n" and depth == 1:
                    if current:
                        args.append(current)
                    current = ""
                    if c == "\n":
                        line += 1
                else:
                    current += c
                i += 1
            if current:
                args.append(current)
            i += 1
            commands.append((name.lower(), args, start_line))
        else:
            i += 1
    return commands


class Project:
    def __init__(self):
        self.libraries = {}  # name -> folder (None for an interface group)
        self.links = {}  # target -> [names]
        self.sources = {}  # target -> [paths relative to ROOT]
        self.excluded = {}  # library -> [paths]
        self.by_construction = set()  # targets linking what their sources include
        self.tests = set()  # test programs (their files see tests/ first)

    def link(self, target, names):
        self.links.setdefault(target, []).extend(names)


def expand(arg, variables):
    """The values one argument stands for after substituting the variables it names."""
    def one(m):
        value = variables.get(m.group(1))
        if value is None:
            return m.group(0)
        return ";".join(value)

    previous = None
    while previous != arg:
        previous = arg
        arg = re.sub(r"\$\{([A-Za-z0-9_]+)\}", one, arg)
    return [v for v in arg.split(";") if v]


def condition(args, variables, project):
    """if() conditions of the CMake files: a target made, a variable set; options are off."""
    if args[:1] == ["NOT"]:
        return not condition(args[1:], variables, project)
    if "AND" in args:
        k = args.index("AND")
        return condition(args[:k], variables, project) and condition(args[k + 1:], variables, project)
    if len(args) == 2 and args[0] == "TARGET":
        return args[1] in project.links or args[1] in project.sources
    if len(args) == 1:
        return bool(variables.get(args[0]))
    return False


def block(commands, i, opener, closer):
    """The index of the command closing the block opened at i."""
    depth = 0
    for j in range(i, len(commands)):
        if commands[j][0] == opener:
            depth += 1
        elif commands[j][0] == closer:
            depth -= 1
            if depth == 0:
                return j
    raise SystemExit(f"check_links: no {closer} for the {opener} of command {i}")


def run(commands, variables, project, folder, functions, test_loop):
    i = 0
    while i < len(commands):
        name, raw, _ = commands[i]
        args = []
        for a in raw:
            args.extend(expand(a, variables))
        if name == "function":
            end = block(commands, i, "function", "endfunction")
            functions[args[0]] = (args[1:], commands[i + 1:end])
            i = end + 1
            continue
        if name == "foreach":
            end = block(commands, i, "foreach", "endforeach")
            body = commands[i + 1:end]
            if raw[0] == "dir" and "add_executable" in [c[0] for c in body]:
                test_loop(variables)
            else:
                for value in args[1:]:
                    variables[raw[0]] = [value]
                    run(body, variables, project, folder, functions, test_loop)
            i = end + 1
            continue
        if name == "if":
            end = block(commands, i, "if", "endif")
            taken = []
            depth, branch_start, chosen = 0, i + 1, condition(args, variables, project)
            for j in range(i + 1, end):
                c = commands[j][0]
                if c == "if":
                    depth += 1
                elif c == "endif":
                    depth -= 1
                elif c in ("else", "elseif") and depth == 0:
                    if chosen:
                        taken = commands[branch_start:j]
                        break
                    chosen = c == "else" or condition(commands[j][1], variables, project)
                    branch_start = j + 1
            else:
                if chosen:
                    taken = commands[branch_start:end]
            run(taken, variables, project, folder, functions, test_loop)
            i = end + 1
            continue
        if name in functions:
            params, body = functions[name]
            local = dict(variables)
            for p, v in zip(params, args):
                local[p] = [v]
            run(body, local, project, folder, functions, test_loop)
        elif name == "set" and args:
            variables[raw[0]] = [a for a in args[1:] if a not in ("CACHE", "FORCE")]
        elif name == "list" and len(raw) >= 2 and raw[0] == "APPEND":
            variables.setdefault(raw[1], [])
            variables[raw[1]] = variables[raw[1]] + args[2:]
        elif name == "list" and raw[0] == "TRANSFORM" and "PREPEND" in raw:
            source = variables.get(raw[1], [])
            prefix = args[args.index("PREPEND") + 1]
            out = raw[raw.index("OUTPUT_VARIABLE") + 1] if "OUTPUT_VARIABLE" in raw else raw[1]
            variables[out] = [prefix + v for v in source]
        elif name == "ambrelle_add_library":
            target, mode, links, excluded = args[0], None, [], []
            for a in args[1:]:
                if a in ("LINKS", "EXCLUDE"):
                    mode = a
                elif mode == "LINKS":
                    links.append(a)
                elif mode == "EXCLUDE":
                    excluded.append(os.path.join(folder, a))
            project.libraries[target] = folder
            project.link(target, links)
            project.excluded[target] = excluded
        elif name == "add_library" and args:
            project.libraries.setdefault(args[0], None)
            project.link(args[0], [])
        elif name == "add_executable" and args:
            project.sources.setdefault(args[0], [])
            project.link(args[0], [])
            if folder.startswith("tests"):
                project.tests.add(args[0])
            project.sources[args[0]].extend(source_path(a, folder) for a in args[1:])
        elif name == "target_sources" and args:
            project.sources.setdefault(args[0], []).extend(
                source_path(a, folder) for a in args[1:] if a not in ("PRIVATE", "PUBLIC", "INTERFACE"))
        elif name == "target_link_libraries" and args:
            names = [a for a in args[1:] if a not in ("PRIVATE", "PUBLIC", "INTERFACE")]
            if any(a.startswith("@included") for a in names):
                project.by_construction.add(args[0])
            project.link(args[0], names)
        elif name == "ambrelle_included_libraries" and args:
            variables[raw[0]] = ["@included"]
        i += 1


def source_path(arg, folder):
    path = arg.replace("${PROJECT_SOURCE_DIR}", ROOT).replace("${CMAKE_CURRENT_SOURCE_DIR}", os.path.join(ROOT, folder))
    path = path.replace("${CMAKE_CURRENT_FUNCTION_LIST_DIR}", os.path.join(ROOT, folder))
    if "$" in path:
        return None
    return os.path.relpath(os.path.normpath(os.path.join(ROOT, folder, path)), ROOT)


def read_project():
    project = Project()
    lists = []
    for top, dirs, files in os.walk(ROOT):
        rel = os.path.relpath(top, ROOT)
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not (rel == "." and
                         (d in SKIPPED_TOP or d.startswith("build"))))
        if "CMakeLists.txt" in files and rel != "." and not rel.startswith("tests"):
            lists.append(rel)
    for folder in lists:
        with open(os.path.join(ROOT, folder, "CMakeLists.txt")) as f:
            run(tokenize(f.read()), {}, project, folder, {}, lambda v: None)

    def test_loop(variables):
        # The test programs' loop in tests/CMakeLists.txt, as it makes each program.
        for d in variables.get("test_dirs", []):
            folder = os.path.join(ROOT, "tests", d)
            if not os.path.isdir(folder):
                continue
            sources = sorted(os.path.join("tests", d, f) for f in os.listdir(folder) if f.endswith(".cpp"))
            if not sources:
                continue
            target = "test_" + d.replace("/", "_")
            library = d.replace("/", "_")
            library = (variables.get("test_library_" + library) or [library])[0]
            links = [library] + variables.get("test_links_" + library, []) + ["content_writers"]
            sources += [os.path.join("tests", s) for s in variables.get("test_sources_" + library, [])]
            if d not in variables.get("entry_test_dirs", []):
                sources.append("tests/support/heap_environment.cpp")
                links.append("engine_core_memory")
            sources.append("tests/support/test_run_folder.cpp")
            project.sources[target] = sources
            project.tests.add(target)
            project.link(target, links)

    with open(os.path.join(ROOT, "tests", "CMakeLists.txt")) as f:
        run(tokenize(f.read()), {}, project, "tests", {}, test_loop)
    return project


def reach(project, names):
    """The libraries the names give their user: each one named, and what an interface group (a
    library without a folder, as engine_core) names in turn. A library's own link line is private,
    so what it links reaches none of its users."""
    seen, todo = set(), list(names)
    while todo:
        n = todo.pop()
        if n in seen or n not in project.libraries:
            continue
        seen.add(n)
        if project.libraries[n] is None:
            todo.extend(project.links.get(n, []))
    return seen


def owner(project, path):
    """The library whose folder (the deepest) holds the file, if any."""
    folders = {f: name for name, f in project.libraries.items() if f is not None}
    folder = os.path.dirname(path)
    while folder:
        if folder in folders:
            return folders[folder]
        folder = os.path.dirname(folder)
    return None


def resolve(path, header, test, quoted):
    if quoted:
        here = os.path.normpath(os.path.join(os.path.dirname(path), header))
        if os.path.isfile(os.path.join(ROOT, here)):
            return here
    if test and os.path.isfile(os.path.join(ROOT, "tests", header)):
        return os.path.join("tests", header)
    if os.path.isfile(os.path.join(ROOT, header)):
        return os.path.normpath(header)
    return None


def includes(path, test):
    with open(os.path.join(ROOT, path), errors="replace") as f:
        for number, text in enumerate(f, 1):
            m = INCLUDE.match(text)
            if m and m.group(1):
                yield number, f'"{m.group(1)}"', resolve(path, m.group(1), test, True)
            elif m:
                yield number, f"<{m.group(2)}>", resolve(path, m.group(2), test, False)


def check(project, files, whose, allowed, test, report):
    """Reports the includes of the files (and of the tests' own headers they reach) that name a
    library outside allowed."""
    seen, todo = set(), list(files)
    while todo:
        path = todo.pop()
        if path is None or path in seen or not os.path.isfile(os.path.join(ROOT, path)):
            continue
        seen.add(path)
        for number, header, found in includes(path, test):
            if found is None:
                continue
            library = owner(project, found)
            if library is None:
                if test and found.startswith("tests/"):
                    todo.append(found)
                continue
            if library not in allowed:
                report(f"{path}:{number}: includes {header} of {library}, which {whose}'s link line does not reach")


def check_lines(project, report):
    """Reports a link line that names a higher room: the engine and the platform naming the game,
    or lines that come back round to the library they start from."""
    for name in sorted(project.libraries):
        if name.startswith(("engine", "platform")):
            for l in project.links.get(name, []):
                if l.startswith("game_"):
                    report(f"{name}'s link line names {l}: the engine and the platform never use the game")
        path, todo = {}, [(l, name) for l in project.links.get(name, []) if l in project.libraries]
        while todo:
            l, via = todo.pop()
            if l in path:
                continue
            path[l] = via
            if l == name:
                cycle, at = [name], via
                while at != name:
                    cycle.append(at)
                    at = path[at]
                cycle.append(name)
                report("link lines make a cycle: " + " -> ".join(reversed(cycle)))
                break
            todo.extend((n, l) for n in project.links.get(l, []) if n in project.libraries)


def main():
    project = read_project()
    offences = []
    report = offences.append
    check_lines(project, report)
    # Each library's own files.
    for name, folder in sorted(project.libraries.items()):
        if folder is None:
            continue
        full = os.path.join(ROOT, folder)
        files = sorted(os.path.join(folder, f) for f in os.listdir(full)
                       if f.endswith((".cpp", ".c", ".h")) and os.path.join(folder, f) not in project.excluded[name])
        allowed = reach(project, [name] + project.links.get(name, []))
        check(project, files, name, allowed, False, report)
    # Every program made from listed sources.
    for target, sources in sorted(project.sources.items()):
        if target in project.libraries or target in project.by_construction:
            continue
        allowed = reach(project, project.links.get(target, []) + GENERATORS.get(target, []))
        check(project, [s for s in sources if s], target, allowed, target in project.tests, report)
    for line in sorted(set(offences)):
        print(line)
    if offences:
        print("check_links: a file includes a header of a library its link line does not reach (name "
              "the library on the link line, and in the README's layout, or move the include), or a "
              "link line names a higher room", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
