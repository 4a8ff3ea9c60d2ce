"""Checks a Debian copyright file in the machine-readable (DEP-5) format: it parses strictly, and
every licence that a Files paragraph names has its text, inline or in a License paragraph, and
every License paragraph has its text.

Usage: check_copyright.py FILE
"""
import logging
import sys

from debian.copyright import Copyright


class _Fail(logging.Handler):
    # The parser only logs some faults (an unknown Format, a fixed-up URL): they fail here too.
    def emit(self, record):
        sys.exit(f"copyright: {record.getMessage()}")


def main(path):
    logging.getLogger("debian.copyright").addHandler(_Fail())
    with open(path, encoding="utf-8") as f:
        copyright = Copyright(f, strict=True)
    texts = set()
    for p in copyright.all_license_paragraphs():
        if not p.license.text:
            sys.exit(f"copyright: a License paragraph without text: {p.license.synopsis}")
        texts.add(p.license.synopsis)
    files = list(copyright.all_files_paragraphs())
    if not files:
        sys.exit("copyright: no Files paragraph")
    for p in files:
        if not p.copyright:
            sys.exit(f"copyright: no Copyright for {' '.join(p.files)}")
        if not p.license.text and p.license.synopsis not in texts:
            sys.exit(f"copyright: no text of {p.license.synopsis} for {' '.join(p.files)}")
    print(f"copyright: {len(files)} Files paragraphs, licences {', '.join(sorted(texts))}")


if __name__ == "__main__":
    main(sys.argv[1])
