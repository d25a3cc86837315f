#!/usr/bin/env python3
"""Writes a zip archive of a folder that depends only on the files' names,
contents and whether each may be run: entries sorted by name, each dated
SOURCE_DATE_EPOCH (UTC), with no owners or extra fields.

    SOURCE_DATE_EPOCH=SECONDS reproducible_zip.py FOLDER OUTPUT.zip

The folder's files sit at the archive's top; folders get no entries of
their own.
"""
import os
import stat
import sys
import time
import zipfile

# The earliest time a zip entry can hold.
ZIP_EPOCH = (1980, 1, 1, 0, 0, 0)


def entry_time():
    seconds = int(os.environ["SOURCE_DATE_EPOCH"])
    return max(ZIP_EPOCH, time.gmtime(seconds)[:6])


def files_under(folder):
    found = []
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            found.append((os.path.relpath(path, folder).replace(os.sep, "/"), path))
    return sorted(found)


def main():
    folder, output = sys.argv[1:]
    date_time = entry_time()
    with zipfile.ZipFile(output, "w") as archive:
        for name, path in files_under(folder):
            runnable = os.stat(path).st_mode & stat.S_IXUSR
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = 3  # Unix, so that unzip keeps the modes
            info.external_attr = (stat.S_IFREG | (0o755 if runnable else 0o644)) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(info, source.read(), compresslevel=9)


if __name__ == "__main__":
    main()
