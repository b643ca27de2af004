#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Validates AppStream metadata as a software centre's reviewers would
# (appstreamcli validate --pedantic), failing on any error or warning but
# url-homepage-missing: the project has no home page, and an address
# under example.org would be an invented one. AppStream 1.x fails the file
# for that warning alone; 0.16 does not know it.
# Usage: ports/linux/appstream.sh METAINFO.xml
set -eu
status=0
found=$(appstreamcli validate --no-net --pedantic "$1" 2>&1) || status=$?
homepage='^W: [^ ]*: url-homepage-missing$'
others=$(printf '%s\n' "$found" | grep -E '^[EW]: ' | grep -v -E "$homepage" || true)
if [ -n "$others" ] || { [ $status -ne 0 ] && ! printf '%s\n' "$found" | grep -q -E "$homepage"; }; then
    printf '%s\n' "$found" >&2
    echo "appstream: appstreamcli finds more in $1 than that it has no home page (above)" >&2
    exit 1
fi
