#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Builds every artefact the project ships into OUT: the release tarball (in
# a git checkout: exactly the tracked files of HEAD) and its SPDX document,
# the .deb, the .rpm, the Windows zip and installer, the web zip and the
# static download for each Linux architecture, with SHA256SUMS over them in
# sha256sum's own format, which it then checks. Each comes from a build
# tree of its own under OUT, made and removed here, without the tests.
# Usage: dev/release.sh OUT
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: dev/release.sh OUT" >&2
    exit 2
fi
src=$(cd -- "$(dirname -- "$0")/.." && pwd -P)
mkdir -p -- "$1"
out=$(cd -- "$1" && pwd)
trees=$(mktemp -d "$out/.trees.XXXXXX")
trap 'rm -rf "$trees"' EXIT
log="$trees/log"
cd "$src"
# What this release puts in OUT, which may hold other releases' files too:
# SHA256SUMS lists these alone.
shipped=()
ship() {  # FILE...
    local file
    for file in "$@"; do
        mv -- "$file" "$out"/
        shipped+=("$(basename -- "$file")")
    done
}

# Configures a preset in a tree of its own, optimised without debugging
# information (whose paths would differ from one tree to the next) and
# without the tests, and builds a target. An architecture of
# cmake/arches.txt is the cross preset with VAULTMERE_ARCH set to it.
build() {  # PRESET|ARCH TARGET
    local log="$trees/$1.log" preset=$1
    echo "release: $1, $2"
    if grep -q "^$1 " cmake/arches.txt; then
        export VAULTMERE_ARCH=$1
        preset=cross
    fi
    { cmake --preset "$preset" -B "$trees/$1" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
        cmake --build "$trees/$1" --parallel "$(nproc)" --target "$2"; } \
        >"$log" 2>&1 || { cat "$log" >&2; echo "release: $1 failed" >&2; return 1; }
}
export -f build
export trees

source "$src/cmake/checkout.sh"
if checkout_top "$src"; then
    command -v reuse >/dev/null || { echo "release: needs reuse, for the SPDX document (on Debian: apt install reuse)" >&2; exit 1; }
    build default dist || exit 1
    tarball=$(cd "$trees/default" && echo vaultmere-*.tar.gz)
    ship "$trees/default/$tarball"
    # The source's bill of materials, from the tarball's files (but for the
    # licence texts, REUSE's dep5 and empty files, which reuse leaves out):
    # each with its checksum, copyright and licence. Its date is the commit's, and
    # its namespace is named by the commit, so two clones give the same bytes.
    echo "release: the SPDX document"
    mkdir "$trees/spdx" && tar -xzf "$out/$tarball" -C "$trees/spdx"
    commit=$(git -C "$src" rev-parse HEAD)
    created=$(date -u -d "@$(git -C "$src" log -1 --format=%ct)" +%Y-%m-%dT%H:%M:%SZ)
    spdx="${tarball%.tar.gz}.spdx"
    # From inside it, by a relative path: reuse reads an absolute root as a
    # pattern, which a folder named like one ([x]) would turn.
    (cd "$trees/spdx/${tarball%.tar.gz}" && reuse --root . spdx) >"$trees/spdx.raw" 2>"$log" ||
        { cat "$log" >&2; exit 1; }
    sed -e "s|^DocumentNamespace: .*|DocumentNamespace: https://example.org/spdxdocs/${tarball%.tar.gz}-$commit|" \
        -e "s|^Created: .*|Created: $created|" \
        -e "s|^Creator: Person: .*|Creator: Organization: The Vaultmere authors|" \
        -e "/^Creator: Organization: Anonymous/d" "$trees/spdx.raw" >"$trees/$spdx"
    ship "$trees/$spdx"
else
    echo "release: not a git checkout, so no release tarball and no SPDX document (they are made from git)"
fi
# The other trees do not depend on one another, and each spends much of its
# time configuring, on one core: they are built side by side, as many at a
# time as there are cores.
mapfile -t arches < <(printf '%s\n' default i386; sed -n 's/^\([a-z0-9]\{1,\}\) .*/\1/p' cmake/arches.txt)
{ printf '%s\n' "web webzip" "windows msi" "deb deb" "rpm rpm"; printf '%s static\n' "${arches[@]}"; } |
    xargs -P "$(nproc)" -L 1 bash -c 'build "$@"' build || { echo "release: a build failed (above)" >&2; exit 1; }
ship "$trees"/deb/vaultmere_*.deb "$trees"/rpm/vaultmere-*.rpm
ship "$trees"/windows/vaultmere-*-win64.zip "$trees"/windows/vaultmere-*-win64.msi
ship "$trees"/web/vaultmere-*-web.zip
for arch in "${arches[@]}"; do
    ship "$trees/$arch"/vaultmere-*-linux-*.tar.gz
done

cd "$out"
rm -f SHA256SUMS
printf '%s\n' "${shipped[@]}" | LC_ALL=C sort | xargs -d '\n' sha256sum -- >SHA256SUMS.new
mv SHA256SUMS.new SHA256SUMS
sha256sum --quiet -c SHA256SUMS
echo "release: $(wc -l <SHA256SUMS) artefacts in $out, checked against SHA256SUMS"
