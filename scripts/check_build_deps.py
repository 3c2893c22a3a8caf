#!/usr/bin/env python3
"""Checks that a finished build read nothing from the system that the set-up does not install.

    scripts/check_build_deps.py BUILD_DIR [PACKAGE...]

Collects every system file the build in BUILD_DIR actually used: the headers the compiler
read (ninja's dependency log), the CMake package configs (the *_DIR entries of the cache),
the pkg-config files of the modules it checked, the libraries on the link lines, and the
programs it ran (compiler, CMake, ninja, moc, rcc). Files CMake merely found (a FILEPATH
entry such as FindOpenGL's GLU) are left out unless one of those uses them.
Each file is mapped to its Debian package with dpkg -S. Fails, naming the package and the
files, when a package is outside the dependency closure of the set-up's package list
(apt-cache depends --recurse, without recommends or suggests), or when a file belongs to
no package at all. Without PACKAGE arguments the list is `scripts/vudad.sh packages`.
"""

import os
import re
import shutil
import subprocess
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def run(args, **kw):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kw).stdout


def read_cache(build):
    cache = {}
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"^([^#/][^:=]*):([A-Z]+)=(.*)$", line.rstrip("\n"))
            if m:
                cache[m.group(1)] = (m.group(2), m.group(3))
    return cache


def headers(build, ninja):
    """Every file ninja recorded as an input of a compile (the compiler's depfiles)."""
    out = run([ninja, "-C", build, "-t", "deps"])
    files = set()
    for line in out.splitlines():
        if line.startswith("    "):
            files.add(line.strip())
    return {os.path.normpath(os.path.join(build, f)) for f in files}


def package_configs(cache):
    """The config files of the packages CMake found (the *_DIR entries of the cache)."""
    files = set()
    for key, (_, value) in cache.items():
        if not key.endswith("_DIR") or not os.path.isabs(value) or not os.path.isdir(value):
            continue
        for name in os.listdir(value):
            if name.endswith("Config.cmake") or name.endswith("-config.cmake"):
                files.add(os.path.join(value, name))
    return files


def pkg_config_files(cache):
    """The .pc files of the modules pkg_check_modules read."""
    tool = cache.get("PKG_CONFIG_EXECUTABLE", ("", ""))[1]
    modules = set()
    for key, (_, value) in cache.items():
        if key.startswith("__pkg_config_arguments_"):
            modules.update(a for a in value.split(";") if a and a.upper() != a and not a.startswith("-"))
    files = set()
    if tool and os.path.isfile(tool):
        for m in sorted(modules):
            name = re.split(r"[<>=\s]", m)[0]
            try:
                files.update(p for p in run([tool, "--path", name]).split() if p)
            except subprocess.CalledProcessError:
                pass
    return files


def linked_libraries(build, compiler):
    """The libraries on the link lines: absolute paths, and -lNAME as the compiler finds it."""
    files = set()
    names = set()
    for dirpath, _, filenames in os.walk(build):
        for fn in filenames:
            if not fn.endswith(".ninja"):
                continue
            with open(os.path.join(dirpath, fn), encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = re.match(r"^\s+LINK_LIBRARIES = (.*)$", line)
                    if not m:
                        continue
                    for word in m.group(1).split():
                        if word.startswith("-l"):
                            names.add(word[2:])
                        elif os.path.isabs(word) and re.search(r"\.(so|a)(\.[0-9.]+)?$", word):
                            files.add(word)
    for name in names:
        for candidate in ("lib%s.so" % name, "lib%s.a" % name):
            path = run([compiler, "-print-file-name=" + candidate]).strip()
            if os.path.isabs(path):
                files.add(path)
                break
    return files


def tools(build, cache):
    """The compiler, the build program and CMake, and Qt's code generators the build ran."""
    files = set()
    for key in ("CMAKE_CXX_COMPILER", "CMAKE_C_COMPILER", "CMAKE_MAKE_PROGRAM", "CMAKE_COMMAND"):
        value = cache.get(key, ("", ""))[1]
        if os.path.isabs(value):
            files.add(value)
    for dirpath, _, filenames in os.walk(build):
        for fn in filenames:
            if fn.endswith("Info.json") and ("Autogen" in fn or "AutoRcc" in fn):
                with open(os.path.join(dirpath, fn), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                files.update(re.findall(r'"(?:QT_MOC|QT_UIC|RCC)_EXECUTABLE"\s*:\s*"([^"]+)"', text))
    return {f for f in files if f}


def owners(paths):
    """Maps each path to the packages that ship it. dpkg knows a file by the name its package
    ships, so a path is tried as written, then without or with the /usr of a merged /usr,
    then with its symlinks resolved; the first form dpkg knows gives the owners."""

    def forms(p):
        out = []
        for q in (p, os.path.realpath(p)):
            out.append(q)
            out.append(q[4:] if q.startswith("/usr/") else "/usr" + q)
        return list(dict.fromkeys(out))

    names = sorted({q for p in paths for q in forms(p)})
    known = defaultdict(set)
    for i in range(0, len(names), 500):
        proc = subprocess.run(["dpkg", "-S", *names[i:i + 500]], capture_output=True, text=True)
        for line in proc.stdout.splitlines():
            if line.startswith("diversion "):
                continue
            pkgs, sep, path = line.partition(": ")
            if sep:
                known[path].update(x.strip().split(":")[0] for x in pkgs.split(","))
    found = {}
    for p in paths:
        for q in forms(p):
            if q in known:
                found[p] = known[q]
                break
    return found


def closure(packages):
    out = run(["apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests",
               "--no-conflicts", "--no-breaks", "--no-replaces", "--no-enhances", *packages])
    names = set()
    for line in out.splitlines():
        if line and not line.startswith(" "):
            names.add(line.strip().strip("<>").split(":")[0])
    return names


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    packages = sys.argv[2:] or run([os.path.join(HERE, "vudad.sh"), "packages"]).split()
    cache = read_cache(build)
    source = os.path.realpath(cache.get("CMAKE_HOME_DIRECTORY", ("", ROOT))[1])
    compiler = cache.get("CMAKE_CXX_COMPILER", ("", "c++"))[1]

    ninja = cache.get("CMAKE_MAKE_PROGRAM", ("", "ninja"))[1]
    kinds = {}
    for kind, files in (("header", headers(build, ninja)),
                        ("CMake package config", package_configs(cache)),
                        ("pkg-config file", pkg_config_files(cache)),
                        ("linked library", linked_libraries(build, compiler)),
                        ("program", tools(build, cache))):
        for f in files:
            kinds.setdefault(f, kind)
    inside = (build + os.sep, source + os.sep)
    system = sorted(f for f in kinds if not os.path.realpath(f).startswith(inside) and not f.startswith(inside))

    found = owners(system)
    try:
        allowed = closure(packages)
    except subprocess.CalledProcessError as e:
        print("check_build_deps: apt-cache does not know the package list: %s" % e.stderr.strip())
        return 1
    missing = defaultdict(list)
    unowned = []
    for f in system:
        pkgs = found.get(f)
        if not pkgs:
            unowned.append(f)
        elif not pkgs & allowed:
            missing[" or ".join(sorted(pkgs))].append(f)

    print("check_build_deps: %d system files read by the build in %s, from %d packages; "
          "the list of %d packages pulls in %d" % (
              len(system), build, len({p for s in found.values() for p in s}), len(packages), len(allowed)))
    for pkg, files in sorted(missing.items()):
        print("MISSING PACKAGE %s: not installed by the set-up's package list, but the build read" % pkg)
        for f in files[:8]:
            print("    %s (%s)" % (f, kinds[f]))
        if len(files) > 8:
            print("    ... and %d more" % (len(files) - 8))
    for f in unowned:
        print("UNKNOWN FILE %s (%s): the build read it, but no Debian package installed it" % (f, kinds[f]))
    if missing or unowned:
        return 1
    print("check_build_deps: every system file the build read comes from the package list")
    return 0


if __name__ == "__main__":
    sys.exit(main())
