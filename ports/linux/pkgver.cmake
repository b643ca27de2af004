# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Holds the PKGBUILD's version, which makepkg reads as it stands, to the
# project's: cmake -DPKGBUILD=FILE -DVERSION=VERSION -P pkgver.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${PKGBUILD}" pkgver REGEX "^pkgver=")
if(NOT pkgver STREQUAL "pkgver=${VERSION}")
  message(FATAL_ERROR "pkgver: ports/linux/PKGBUILD says ${pkgver}, CMakeLists.txt ${VERSION}")
endif()
message("pkgver: ${VERSION} in CMakeLists.txt and ports/linux/PKGBUILD")
