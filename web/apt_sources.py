#!/usr/bin/env python3
"""Prints a deb822 source list for the private apt configuration that fetches source packages:
the machine's own configured Debian archives (its enabled `deb` entries, in either format),
each as a `deb-src` entry, so that no archive host is ever written into the repository."""
import glob
import re
import sys


def stanzas_from_deb822(text):
    for block in text.split("\n\n"):
        fields = {}
        for line in block.splitlines():
            if line.startswith("#") or ":" not in line or line[0].isspace():
                continue
            key, value = line.split(":", 1)
            fields[key.strip().lower()] = value.strip()
        if "deb" in fields.get("types", "").split() and fields.get("enabled", "yes").lower() != "no":
            yield fields


def stanzas_from_one_line(text):
    for line in text.splitlines():
        line = line.split("#", 1)[0]
        options = {}
        bracket = re.search(r"\[([^]]*)\]", line)
        if bracket:
            options = dict(o.split("=", 1) for o in bracket.group(1).split() if "=" in o)
            line = line[: bracket.start()] + line[bracket.end() :]
        words = line.split()
        if len(words) < 3 or words[0] != "deb":
            continue
        fields = {"uris": words[1], "suites": words[2], "components": " ".join(words[3:])}
        if "signed-by" in options:
            fields["signed-by"] = options["signed-by"]
        yield fields


def main():
    found = []
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        found += stanzas_from_deb822(open(path, encoding="utf-8").read())
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        try:
            found += stanzas_from_one_line(open(path, encoding="utf-8").read())
        except FileNotFoundError:
            pass
    if not found:
        sys.exit("no enabled deb entries in the machine's apt sources")
    for fields in found:
        print("Types: deb-src")
        for key in ("uris", "suites", "components", "signed-by"):
            if key in fields:
                print(f"{key.title()}: {fields[key]}")
        print()


main()
