#!/usr/bin/env python3
# Parses every page named on the command line with html5lib and prints one
# line per parse error ("page: line:col error"); exits 0 when there is none,
# 3 when html5lib is missing.
import sys

try:
    import html5lib
except ImportError:
    print("html5lib is missing (apt-get install python3-html5lib)")
    sys.exit(3)

failed = False
for path in sys.argv[1:]:
    parser = html5lib.HTMLParser(strict=False)
    with open(path, "rb") as page:
        parser.parse(page.read(), transport_encoding="utf-8")
    for (line, column), code, data in parser.errors:
        failed = True
        print("%s: %d:%d %s %s" % (path, line, column, code, data))
sys.exit(1 if failed else 0)
