#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Lints a package as its distribution's reviewers would, and fails on any
# finding upstream can mend: ports/linux/lint.sh PACKAGE.deb | PACKAGE.rpm
#   .deb  lintian --pedantic, failing on any error or warning but
#         appstream-metadata-validation-failed where appstream.sh finds
#         the metadata valid
#   .rpm  rpmlint set as Fedora sets it (rpmlint.toml), failing on any error
#         or warning but three: signing is the distributor's, there is no
#         home page, and rpmlint 2.4 records the page's section where it
#         means the page's name.
# It lints a copy in a plain folder of its own (tests/folders.sh), removed on
# exit with lintian's scratch files and the dictionaries rpmlint's spelling
# check keeps under HOME: rpmlint reads a package's path for patterns, and
# lintian 2.116 garbles a TMPDIR whose path is not ASCII.
set -eu
if [ $# -ne 1 ]; then
    echo "usage: ports/linux/lint.sh PACKAGE.deb|PACKAGE.rpm" >&2
    exit 2
fi
. "$(dirname "$0")/../../tests/folders.sh"
work=$(plain_folder)
trap 'rm -rf "$work"' EXIT
case $1 in
    *.deb)
        cp "$1" "$work/"
        # lintian leaves files of its own in TMPDIR.
        TMPDIR=$work lintian --pedantic --fail-on none "$work/$(basename "$1")" >"$work/findings" 2>&1 ||
            { cat "$work/findings"; echo "lint: lintian failed" >&2; exit 1; }
        cat "$work/findings"
        # lintian 2.122 on takes appstreamcli 1.x's url-homepage-missing for
        # a failed validation: that tag stands only if it is all there is.
        appstream='^[EW]: [^ ]+: appstream-metadata-validation-failed( |$)'
        if grep -q -E "$appstream" "$work/findings"; then
            dpkg-deb -x "$work/$(basename "$1")" "$work/tree"
            for info in "$work"/tree/usr/share/metainfo/*.xml; do
                "$(dirname "$0")/appstream.sh" "$info" ||
                    { echo "lint: the package's AppStream metadata is not valid (above)" >&2; exit 1; }
            done
        fi
        if grep -E '^[EW]: ' "$work/findings" |
            grep -v -E "$appstream" >&2; then
            echo "lint: lintian finds the errors or warnings above" >&2
            exit 1
        fi ;;
    *.rpm)
        cp "$1" "$(dirname "$0")/rpmlint.toml" "$work/"
        HOME=$work rpmlint -c "$work/rpmlint.toml" "$work/$(basename "$1")" >"$work/findings" 2>&1 || true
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
