#!/usr/bin/env python3
"""Checks THIRD-PARTY-NOTICES.txt against what the downloads really hold.

    notices_test.py NOTICES windows LINK_MAP DEPS_PREFIX MINGW_PREFIX
    notices_test.py NOTICES linux LINK_MAP ORIGINAL_FONT

windows: every archive and object file that quadrafit.exe's link map shows
code taken from is Quadrafit's own or belongs to an entry of the notices;
a library that no entry claims fails. Each entry used must name the version
that was built (read from the libraries' headers, and for GCC's, which
Debian's mingw-w64 compilers call just "12", from the package that holds
them) and hold its licence texts.
linux: the same for the Linux program's link map, where each library's
version is that of the Debian package that installed it; and the font that
the windows' Japanese font is cut from has its entry, with its version (read
with fontTools) and the IPA Font licence.
Prints one line per check and ends with "notices: N passed, N failed".
"""
import os
import re
import subprocess
import sys
from dataclasses import dataclass, field


@dataclass
class Entry:
    files: set
    # Sentences of each licence text the entry must hold in full.
    licence_phrases: list
    version: str = ""
    used_by: list = field(default_factory=list)


def entries():
    return {
        "libjpeg-turbo": Entry({"libjpeg.a"}, [
            "This software is copyright (C) 1991-2020, Thomas G. Lane, Guido Vollbeding.",
            "this software is based in part on the work of the Independent JPEG Group",
            "Neither the name of the libjpeg-turbo Project nor the names of its contributors",
            "This software is provided 'as-is', without any express or implied warranty.",
        ]),
        "libspng": Entry({"libspng_static.a", "libspng.a"}, [
            "Redistributions in binary form must reproduce the above copyright notice",
            "This Copyright notice may not be removed or altered from any source or altered "
            "source distribution.",
        ]),
        "zlib": Entry({"libz.a"}, [
            "Copyright (C) 1995-2022 Jean-loup Gailly and Mark Adler",
            "3. This notice may not be removed or altered from any source distribution.",
        ]),
        "mingw-w64 runtime": Entry(
            {"crt2.o", "crt2u.o", "dllcrt2.o", "libmingw32.a", "libmingwex.a", "libmsvcrt.a",
             "libmoldname.a", "libuuid.a"}, [
                "Names of the copyright holders must not be used to endorse or promote",
                "LUCENT DISCLAIMS ALL WARRANTIES WITH REGARD TO THIS SOFTWARE",
                "This file has no copyright assigned and is placed in the Public Domain.",
            ]),
        "winpthreads": Entry({"libwinpthread.a", "libpthread.a"}, [
            "Permission is hereby granted, free of charge, to any person obtaining a copy",
            "Neither the name of Lockless Inc. nor the names of its contributors",
        ]),
        "GCC runtime libraries": Entry(
            {"libstdc++.a", "libgcc.a", "libgcc_eh.a", "crtbegin.o", "crtend.o"}, [
                "GCC RUNTIME LIBRARY EXCEPTION Version 3.1, 31 March 2009",
                "GNU GENERAL PUBLIC LICENSE Version 3, 29 June 2007",
                "You have permission to propagate a work of Target Code formed by combining "
                "the Runtime Library with Independent Modules",
            ]),
        "IPA P Gothic": Entry(set(), [
            "IPA Font License Agreement v1.0",
            "This Agreement shall be construed under the laws of Japan.",
        ]),
    }


def words(text):
    return " ".join(text.split())


def notice_sections(path):
    """The notices' entries, by title ("NAME VERSION"), each with its text."""
    text = open(path, encoding="utf-8").read()
    parts = re.split(r"^={78}\n(.+)\n={78}\n", text, flags=re.M)
    return {parts[i]: words(parts[i + 1]) for i in range(1, len(parts), 2)}


def header_define(path, name):
    match = re.search(rf"^#define\s+{name}\s+\"?([^\"\s]+)\"?", open(path).read(), re.M)
    if not match:
        raise SystemExit(f"{path} defines no {name}")
    return match.group(1)


def linked_files(map_path):
    """The files that the link took code from: every object file loaded,
    and every archive that gave a member."""
    text = open(map_path, encoding="utf-8", errors="replace").read()
    files = set(re.findall(r"^LOAD (\S+\.(?:o|obj))$", text, re.M))
    included = text.split("Archive member included to satisfy reference by file (symbol)")
    if len(included) == 2:
        table = included[1].split("\n\n", 2)[1] if included[1].startswith("\n\n") else included[1]
        table = table.split("\nDiscarded input sections")[0].split("\nMemory Configuration")[0]
        files |= set(re.findall(r"^(\S+\.a)\(", table, re.M))
    # GCC names the runtime's folder by way of its own, with "..".
    return {os.path.normpath(f) if f.startswith("/") else f for f in files}


def is_import_library(path, mingw):
    """An import library of the runtime's, whose members only say which
    Windows DLL holds what: dlltool names a DLL for those alone."""
    if not path.startswith(mingw + "/"):
        return False
    dlltool = os.path.basename(mingw) + "-dlltool"
    return subprocess.run([dlltool, "--identify", path], capture_output=True).returncode == 0


passed = failed = 0


def check(label, ok):
    global passed, failed
    print(("PASS " if ok else "FAIL ") + label)
    if ok:
        passed += 1
    else:
        failed += 1


def check_entries(table, sections, names):
    for name in names:
        entry = table[name]
        title = f"{name} {entry.version}"
        body = sections.get(title)
        check(f'the notices have an entry "{title}"'
              + (f" (for {', '.join(sorted(entry.used_by))})" if entry.used_by else ""),
              body is not None)
        if body is None:
            others = [t for t in sections if t.startswith(name + " ")]
            if others:
                print(f"  the notices say {others[0]!r}: update it to the version built")
            continue
        for phrase in entry.licence_phrases:
            check(f'"{title}" holds "{phrase[:60]}..."', words(phrase) in body)


def package_version(path):
    """The upstream version of the Debian package that installed a file."""
    package = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True,
                             check=True).stdout.split(":")[0]
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                             capture_output=True, text=True, check=True).stdout
    return version.split(":")[-1].split("-")[0]


def claim_linked_files(table, linked, owner_of_unknown=lambda path: None):
    """Each file the link took code from, but Quadrafit's own, must belong to
    exactly one entry; returns the entries used."""
    used = set()
    for path in sorted(linked):
        base = os.path.basename(path)
        if "CMakeFiles/" in path or base.startswith("libqf_"):
            continue  # Quadrafit's own, under LICENSE
        owners = [name for name, entry in table.items() if base in entry.files]
        if not owners and owner_of_unknown(path):
            owners = [owner_of_unknown(path)]
        check(f"{path} belongs to an entry of the notices", len(owners) == 1)
        for name in owners:
            table[name].used_by.append(base)
            used.add(name)
    return used


def windows(notices, link_map, deps, mingw):
    table = entries()
    mingw_version = ".".join(header_define(f"{mingw}/include/_mingw_mac.h", f"__MINGW64_VERSION_{part}")
                             for part in ("MAJOR", "MINOR", "BUGFIX"))
    table["libjpeg-turbo"].version = header_define(f"{deps}/include/jconfig.h",
                                                   "LIBJPEG_TURBO_VERSION")
    table["libspng"].version = ".".join(header_define(f"{deps}/include/spng.h", f"SPNG_VERSION_{part}")
                                        for part in ("MAJOR", "MINOR", "PATCH"))
    table["zlib"].version = header_define(f"{mingw}/include/zlib.h", "ZLIB_VERSION")
    table["mingw-w64 runtime"].version = mingw_version
    table["winpthreads"].version = mingw_version

    linked = linked_files(link_map)
    libstdcxx = [path for path in linked if os.path.basename(path) == "libstdc++.a"]
    if libstdcxx:
        table["GCC runtime libraries"].version = package_version(libstdcxx[0])
    check(f"the link map lists what quadrafit.exe was linked from ({len(linked)} files)",
          len(linked) > 10)
    used = claim_linked_files(
        table, linked, lambda path: "mingw-w64 runtime" if is_import_library(path, mingw) else None)
    check_entries(table, notice_sections(notices), sorted(used))


# The start-up files and the static part of the C library that the compiler
# links into every Linux program. glibc's carry a licence exception for
# exactly this use and GCC's the runtime library exception; neither asks
# anything of the program that holds them.
LINUX_START_FILES = {"Scrt1.o", "crt1.o", "crti.o", "crtn.o", "crtbeginS.o", "crtendS.o",
                     "crtbegin.o", "crtend.o", "libc_nonshared.a"}


def linux(notices, link_map, font_path):
    from fontTools.ttLib import TTFont
    table = entries()
    linked = {path for path in linked_files(link_map)
              if os.path.basename(path) not in LINUX_START_FILES}
    for path in linked:
        owners = [entry for entry in table.values() if os.path.basename(path) in entry.files]
        if len(owners) == 1 and path.startswith("/"):
            owners[0].version = package_version(path)
    used = claim_linked_files(table, linked)
    version = TTFont(font_path)["name"].getDebugName(5)
    table["IPA P Gothic"].version = version.removeprefix("Version ")
    table["IPA P Gothic"].used_by.append(os.path.basename(font_path))
    check_entries(table, notice_sections(notices), sorted(used | {"IPA P Gothic"}))


def main():
    notices, kind, *rest = sys.argv[1:]
    {"windows": windows, "linux": linux}[kind](notices, *rest)
    print(f"notices: {passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
