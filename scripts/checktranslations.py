#!/usr/bin/env python3
# The translation files against the program's texts: runs lupdate over src/ and tools/ into a
# temporary copy of translations/*.ts and reports, by language, file and text, every text that
# is missing from a file or left unfinished there, every translation whose %1-style
# placeholders differ from its source, and every translation that holds Chinese characters in a
# language other than Chinese. Exit code 1 when anything is reported.
# With --update, brings the real .ts files up to date instead (new texts come in unfinished).
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LUPDATE_OPTIONS = ["-silent", "-no-obsolete", "-locations", "none"]
# The languages written in Chinese characters: simplified and traditional Chinese.
CHINESE_LANGUAGES = {"2052", "1028"}
# CJK unified ideographs, extension A and the compatibility ideographs.
CHINESE = re.compile("[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]")


def run_lupdate(lupdate, root, ts_files, extra):
    cmd = [lupdate] + extra + [os.path.join(root, "src"), os.path.join(root, "tools"), "-ts"] + ts_files
    result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        sys.exit("lupdate failed:\n" + result.stdout)


def messages(path):
    """(context, source) -> (translation element, location text) of a .ts file."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            location = message.find("location")
            where = ""
            if location is not None:
                where = "%s:%s" % (location.get("filename", ""), location.get("line", ""))
            found[(name, message.findtext("source"))] = (message.find("translation"), where)
    return found


def placeholders(text):
    return sorted(re.findall(r"%L?\d+", text or ""))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--lupdate", default=shutil.which("lupdate") or "lupdate")
    parser.add_argument("--update", action="store_true", help="update translations/*.ts in place")
    args = parser.parse_args()

    ts_files = sorted(glob.glob(os.path.join(args.root, "translations", "*.ts")))
    if not ts_files:
        sys.exit("no .ts file in " + os.path.join(args.root, "translations"))
    if args.update:
        run_lupdate(args.lupdate, args.root, ts_files, LUPDATE_OPTIONS)
        return 0

    problems = 0
    with tempfile.TemporaryDirectory() as tmp:
        copies = []
        for ts in ts_files:
            copies.append(os.path.join(tmp, os.path.basename(ts)))
            shutil.copy(ts, copies[-1])
        # Locations in the copy name the file and line of each text for the report.
        run_lupdate(args.lupdate, args.root, copies, ["-silent", "-no-obsolete", "-locations", "absolute"])
        for ts, copy in zip(ts_files, copies):
            language = os.path.splitext(os.path.basename(ts))[0]
            before = messages(ts)
            for (context, source), (translation, where) in sorted(messages(copy).items(),
                                                                   key=lambda item: item[1][1]):
                where = os.path.relpath(os.path.join(tmp, where.split(":")[0]), args.root) + ":" + where.split(":")[-1] \
                    if where else "?"
                text = translation.text or ""
                kind = None
                if (context, source) not in before:
                    kind = "missing"
                elif translation.get("type") == "unfinished" or not text.strip():
                    kind = "unfinished"
                elif placeholders(text) != placeholders(source):
                    kind = "placeholders differ"
                elif language not in CHINESE_LANGUAGES and CHINESE.search(text):
                    kind = "Chinese text"
                if kind:
                    problems += 1
                    print("%s: %s: %s %s: %r" % (language, kind, where, context, source))
    if problems:
        print("%d translation problem(s); run scripts/checktranslations.py --update, then translate" % problems)
        return 1
    print("%d translation files complete" % len(ts_files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
