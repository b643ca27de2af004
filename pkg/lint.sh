#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Lints a package as its distribution's reviewers would, and fails on any
# finding upstream can mend: pkg/lint.sh PACKAGE.deb | PACKAGE.rpm
#   .deb  lintian --pedantic, failing on any error or warning
#   .rpm  rpmlint set as Fedora sets it (rpmlint.toml), failing on any error
#         or warning but three: signing is the distributor's, there is no
#         home page, and rpmlint 2.4 records the page's section where it
#         means the page's name.
# Its scratch files go under TMPDIR and are removed, and so do the
# dictionaries rpmlint's spelling check keeps under HOME. lintian 2.116
# garbles a TMPDIR whose path is not ASCII and then cannot open its own
# files, so where TMPDIR's path is not, it works in a folder under /tmp.
set -eu
if [ $# -ne 1 ]; then
    echo "usage: pkg/lint.sh PACKAGE.deb|PACKAGE.rpm" >&2
    exit 2
fi
work=$(mktemp -d)
case $(printf %s "$work" | LC_ALL=C tr -d ' -~') in
    ?*) work=$(rmdir "$work" && mktemp -d /tmp/vaultmere-lint.XXXXXX) ;;
esac
trap 'rm -rf "$work"' EXIT
case $1 in
    *.deb)
        # lintian leaves files of its own in TMPDIR.
        TMPDIR=$work lintian --pedantic --fail-on error,warning "$1" ;;
    *.rpm)
        HOME=$work rpmlint -c "$(dirname "$0")/rpmlint.toml" "$1" >"$work/findings" 2>&1 || true
        cat "$work/findings"
        if grep -E '^[^ ]+: [EW]: ' "$work/findings" |
            grep -v -E ': (E: no-signature|W: no-url-tag|W: no-manual-page-for-binary vaultmere)$' >&2; then
            echo "lint: rpmlint finds more than the three tags upstream cannot mend (above)" >&2
            exit 1
        fi ;;
    *)
        echo "lint: not a .deb or an .rpm: $1" >&2
        exit 2 ;;
esac
