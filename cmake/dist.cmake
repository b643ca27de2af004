# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Decides the release tarball (`--target dist`), from git: exactly the
# tracked files of HEAD under one top folder, every time the commit's own.
add_custom_target(dist
  COMMAND git -C "${PROJECT_SOURCE_DIR}" archive --format=tar.gz
          --prefix=vaultmere-${PROJECT_VERSION}/
          -o "${PROJECT_BINARY_DIR}/vaultmere-${PROJECT_VERSION}.tar.gz" HEAD
  VERBATIM)
