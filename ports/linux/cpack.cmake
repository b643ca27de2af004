# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Read by CPack for each package it makes: the .deb is the install of the
# component deb, the .rpm that of rpm.
# CPack's own entry names the tree as its first field.
string(TOLOWER "${CPACK_GENERATOR}" component)
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 tree)
set(CPACK_INSTALL_CMAKE_PROJECTS "${tree};vaultmere;${component};/")

# Every time in the package is the source's date, unless the builder set one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_VAULTMERE_SOURCE_DATE_EPOCH}")
endif()
