#!/usr/bin/env python3
"""Checks the help pages: every page parses as HTML without a complaint, every link between the
pages (and every #fragment) resolves, nothing is loaded from outside, and every example shows
what the command-line tool prints.

  check_help.py ORVANDEL_TOOL HELP_FOLDER [FUNCTION_TABLE_SOURCE]

With the source file of the formula language's function table, every name in it must appear as
a code element on each formulas page (formulas_*.html).

Examples are marked in the pages:
  <code data-run="calc --type rat">1/3+1/6</code> ... <samp>1/2</samp>
      the text of the code element is the formula, appended as the last argument; the next
      samp element holds the expected output (standard output, or the error message on
      standard error when the samp has class "error").
  <pre data-run="equation 1 0 -2">...</pre>
      the command as given; the pre element's text is the expected standard output.
"""
import html.parser
import os
import re
import shlex
import subprocess
import sys


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids = set()
        self.links = []        # (attribute, value)
        self.examples = []     # (arguments, expected, wants_error, line)
        self._code = None      # [arguments, text, line] while inside a data-run code element
        self._pending = None   # a code example waiting for its samp
        self._samp = None      # [text, wants_error]
        self._pre = None       # [arguments, text, line]
        self.codes = set()     # the text of every code element
        self._text = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            self.ids.add(a["id"])
        for name in ("href", "src"):
            if name in a:
                self.links.append((name, a[name], self.getpos()[0]))
        if tag == "link" and "href" not in a:
            self.links.append(("href", "", self.getpos()[0]))
        if tag == "code":
            self._text = ""
        if tag == "code" and "data-run" in a:
            self._code = [a["data-run"], "", self.getpos()[0]]
        elif tag == "samp" and self._pending is not None:
            self._samp = ["", "error" in a.get("class", "").split()]
        elif tag == "pre" and "data-run" in a:
            self._pre = [a["data-run"], "", self.getpos()[0]]

    def handle_endtag(self, tag):
        if tag == "code" and self._text is not None:
            self.codes.add(self._text)
            self._text = None
        if tag == "code" and self._code is not None:
            self._pending, self._code = self._code, None
        elif tag == "samp" and self._samp is not None:
            run, formula, line = self._pending
            self.examples.append((shlex.split(run) + ["--", formula], self._samp[0],
                                  self._samp[1], line))
            self._pending = self._samp = None
        elif tag == "pre" and self._pre is not None:
            run, text, line = self._pre
            self.examples.append((shlex.split(run), text.strip("\n"), False, line))
            self._pre = None

    def handle_data(self, data):
        if self._text is not None:
            self._text += data
        for part in (self._code, self._samp, self._pre):
            if part is not None:
                part[1 if part is not self._samp else 0] += data


def main():
    tool, folder = sys.argv[1], sys.argv[2]
    failures = []
    pages = {}
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            path = os.path.join(root, name)
            if not name.endswith(".html"):
                continue
            lint = subprocess.run(["xmllint", "--html", "--noout", "--nonet", path],
                                  capture_output=True, text=True)
            if lint.returncode != 0 or lint.stdout or lint.stderr:
                failures.append(f"{path}: HTML does not parse cleanly:\n{lint.stdout}{lint.stderr}")
            page = Page()
            with open(path, encoding="utf-8") as f:
                page.feed(f.read())
            pages[os.path.abspath(path)] = page

    for path, page in pages.items():
        for attribute, value, line in page.links:
            if ":" in value.split("#")[0] or value.startswith("//"):
                failures.append(f"{path}:{line}: {attribute} leaves the help folder: {value}")
                continue
            file_part, _, fragment = value.partition("#")
            target = os.path.abspath(os.path.join(os.path.dirname(path), file_part)) if file_part else path
            if not os.path.isfile(target):
                failures.append(f"{path}:{line}: {attribute} to a missing file: {value}")
            elif fragment and (target not in pages or fragment not in pages[target].ids):
                failures.append(f"{path}:{line}: {attribute} to a missing anchor: {value}")

    if len(sys.argv) > 3:
        with open(sys.argv[3], encoding="utf-8") as f:
            table = re.findall(r'\{u"([^"]+)", \w+, \d+\}', f.read())
        names = [n.encode().decode("unicode_escape") for n in table]
        if len(names) != 53:
            failures.append(f"{sys.argv[3]}: expected 53 function names, found {len(names)}")
        for path, page in pages.items():
            if not os.path.basename(path).startswith("formulas_"):
                continue
            # A name counts when a code element is the name or a call of it ("sqrt(x)").
            shown = {re.match(r"[^(]*", c).group(0) for c in page.codes}
            for name in names:
                if name not in shown:
                    failures.append(f"{path}: the function {name} is not described")

    count = 0
    for path, page in pages.items():
        for arguments, expected, wants_error, line in page.examples:
            count += 1
            result = subprocess.run([tool] + arguments, capture_output=True, text=True)
            shown = (result.stderr if wants_error else result.stdout).strip("\n")
            if shown.strip() != expected.strip():
                failures.append(f"{path}:{line}: orvandel {shlex.join(arguments)}\n"
                                f"  page shows: {expected.strip()!r}\n  tool shows: {shown.strip()!r}")

    for failure in failures:
        print(failure)
    print(f"{len(pages)} pages, {count} examples, {len(failures)} failures")
    return 1 if failures or not pages else 0


if __name__ == "__main__":
    sys.exit(main())
