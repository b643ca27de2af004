# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Installing and packing: the install rules, the .deb and the .rpm (CPack,
# through pkg/deb.sh and pkg/rpm.sh), the Windows zip (pkg/zip.sh) and
# installer (pkg/msi.sh), and the release tarball.

# The browser's game ships as its site and zip (web/CMakeLists.txt).
if(EMSCRIPTEN)
  return()
endif()

# The game and its manual page, as written at configure time, so that any
# build which made the game can install. Debian's packages of games put the
# executable in games/ rather than bin/.
set(VAULTMERE_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
    "Where the executable is installed, relative to the prefix")

# Where the desktop finds the game: its menus read the desktop entry, its
# software centres the AppStream metainfo, and both show the icon.
set(id org.example.vaultmere)
set(applications "${CMAKE_INSTALL_DATADIR}/applications")
set(icons "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
set(metainfo "${CMAKE_INSTALL_DATADIR}/metainfo")

# Uninstalling: `cmake --build BUILD --target uninstall` removes the files
# that the last install from the tree put in place, then the folders that
# it made, as the first and the last install rules record them.
set(folders "${VAULTMERE_INSTALL_BINDIR}" "${CMAKE_INSTALL_MANDIR}/man6" "${applications}" "${icons}" "${metainfo}"
            "${CMAKE_INSTALL_DOCDIR}")
set(record_in_tree "set(record [==[${PROJECT_BINARY_DIR}]==])")
install(CODE "${record_in_tree}\nset(step begin)\nset(folders [==[${folders}]==])\nset(game [==[$<TARGET_FILE:vaultmere>]==])"
        SCRIPT pkg/install-record.cmake)
add_custom_target(uninstall COMMAND sh pkg/uninstall.sh "${PROJECT_BINARY_DIR}"
                  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" VERBATIM)
install(TARGETS vaultmere RUNTIME DESTINATION "${VAULTMERE_INSTALL_BINDIR}")
if(WIN32)
  # A Windows player gets the zip: the stripped game, the README, LICENSE
  # and CHANGELOG. The linker and strip both write the source's date as the
  # PE time stamp, given SOURCE_DATE_EPOCH.
  set(stage "${PROJECT_BINARY_DIR}/zip")
  add_custom_target(zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${stage}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${stage}"
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VAULTMERE_SOURCE_DATE_EPOCH}
            ${CMAKE_STRIP} -o "${stage}/vaultmere.exe" "$<TARGET_FILE:vaultmere>"
    COMMAND ${CMAKE_COMMAND} -E copy README.md LICENSE CHANGELOG "${stage}"
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VAULTMERE_SOURCE_DATE_EPOCH}
            sh pkg/zip.sh "${stage}" "${PROJECT_BINARY_DIR}/vaultmere-${PROJECT_VERSION}-win64.zip"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    DEPENDS vaultmere VERBATIM)
  # And the installer of the same files (pkg/vaultmere.wxs.in), per user. Its
  # product and package codes are made from the version, the same in every
  # build of it and new with each release.
  set(codes 6F1C2B9E-5A4D-4E8B-9C3A-2D7E1F0B4A61)  # the upgrade code's, as a namespace
  string(UUID VAULTMERE_PRODUCT_CODE NAMESPACE ${codes} NAME "product ${PROJECT_VERSION}" TYPE SHA1 UPPER)
  string(UUID package NAMESPACE ${codes} NAME "package ${PROJECT_VERSION}" TYPE SHA1 UPPER)
  configure_file(pkg/vaultmere.wxs.in vaultmere.wxs @ONLY)
  vaultmere_missing(missing wixl=wixl msibuild=msitools faketime=faketime)
  foreach(lacking IN LISTS missing)
    message(STATUS "The installer (--target msi) and its test need ${lacking}")
  endforeach()
  add_custom_target(msi
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VAULTMERE_SOURCE_DATE_EPOCH}
            sh pkg/msi.sh "${stage}" "${PROJECT_BINARY_DIR}/vaultmere.wxs"
            "${PROJECT_BINARY_DIR}/vaultmere-${PROJECT_VERSION}-win64.msi" "${package}"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    DEPENDS zip VERBATIM)
  return()
endif()
configure_file(man/vaultmere.6.in vaultmere.6 @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/vaultmere.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# The desktop entry, which runs the game in a terminal, its icon, and the
# metainfo, whose releases the build takes from the CHANGELOG.
add_custom_command(OUTPUT "${id}.metainfo.xml"
  COMMAND ${CMAKE_COMMAND} "-DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG"
          "-DTEMPLATE=${PROJECT_SOURCE_DIR}/desktop/${id}.metainfo.xml.in"
          "-DOUTPUT=${PROJECT_BINARY_DIR}/${id}.metainfo.xml" -P "${PROJECT_SOURCE_DIR}/desktop/metainfo.cmake"
  DEPENDS CHANGELOG "desktop/${id}.metainfo.xml.in" desktop/metainfo.cmake VERBATIM)
add_custom_target(metainfo ALL DEPENDS "${id}.metainfo.xml")
add_dependencies(vaultmere metainfo)  # so that a tree that made the game can install
install(FILES "desktop/${id}.desktop" DESTINATION "${applications}")
install(FILES desktop/vaultmere.svg DESTINATION "${icons}" RENAME "${id}.svg")
install(FILES "${PROJECT_BINARY_DIR}/${id}.metainfo.xml" DESTINATION "${metainfo}")
# The licence goes with every copy, and the README and the changelog with it.
install(FILES README.md LICENSE CHANGELOG DESTINATION "${CMAKE_INSTALL_DOCDIR}")
# The last install rule: none may follow it.
install(CODE "${record_in_tree}\nset(step end)" SCRIPT pkg/install-record.cmake)

set(VAULTMERE_MAINTAINER "The Vaultmere authors <vaultmere@example.org>" CACHE STRING
    "Maintainer of the .deb and packager of the .rpm, as Name <address>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "The Vaultmere authors")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "terminal game of twenty-six briefcases and a banker")
set(description "Keep one of twenty-six briefcases, open the others in eight rounds, and
after each round take or refuse the banker's offer for your case.")

# The .deb: `cmake --build BUILD --target deb`.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VAULTMERE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${description}")

# The .rpm: `cmake --build BUILD --target rpm`.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_PACKAGE_RELOCATABLE OFF)  # installed where it was built for
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Games")
set(CPACK_RPM_PACKAGE_SUMMARY "Terminal game of twenty-six briefcases and a banker")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${description}")
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/man /usr/share/man/man6 /usr/share/licenses /usr/share/applications /usr/share/icons
    /usr/share/icons/hicolor /usr/share/icons/hicolor/scalable /usr/share/icons/hicolor/scalable/apps
    /usr/share/metainfo)
set(CPACK_RPM_USER_FILELIST
    "%doc /usr/share/doc/vaultmere/README.md" "%doc /usr/share/doc/vaultmere/CHANGELOG"
    "%license /usr/share/licenses/vaultmere/LICENSE")
# Every time in it the source's date, and nothing of the machine that built it.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${VAULTMERE_MAINTAINER}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none
%define _tmppath %{_topdir}/tmp")

# What each package holds beyond `cmake --install`, added in the staged tree.
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/pkg/stage.cmake")
set(CPACK_VAULTMERE_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_VAULTMERE_SOURCE_DATE_EPOCH "${VAULTMERE_SOURCE_DATE_EPOCH}")
set(CPACK_VAULTMERE_BINDIR "${VAULTMERE_INSTALL_BINDIR}")
set(CPACK_VAULTMERE_MANDIR "${CMAKE_INSTALL_MANDIR}")
set(CPACK_VAULTMERE_STRIP "${CMAKE_STRIP}")
# A package is built from the game alone: CPack's install must not build
# the whole tree first, tests and all. So neither does the install target:
# `cmake --install` and `--target install` install what the tree has built.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
# Without dpkg-shlibdeps (dpkg-dev) the .deb would have no Depends, and
# without file CPack stops halfway: a tree configured for the .deb stops at
# once, and pkg/deb.sh checks again each time it runs.
set(VAULTMERE_PACKAGE "" CACHE STRING "The package this tree is made for (deb): configuring then needs its tools")
vaultmere_missing(missing dpkg-shlibdeps=dpkg-dev file=file)
list(JOIN missing ", " missing)
if(missing AND VAULTMERE_PACKAGE STREQUAL "deb")
  message(FATAL_ERROR "The .deb needs ${missing}")
endif()
foreach(kind deb rpm)
  add_custom_target(${kind}
    COMMAND ${CMAKE_COMMAND} -E env CPACK=${CMAKE_CPACK_COMMAND} sh "${PROJECT_SOURCE_DIR}/pkg/${kind}.sh" "${PROJECT_BINARY_DIR}"
    DEPENDS vaultmere VERBATIM)
endforeach()

# The release tarball, from git: exactly the tracked files of HEAD under one
# top directory, every time the commit's own.
add_custom_target(dist
  COMMAND git -C "${PROJECT_SOURCE_DIR}" archive --format=tar.gz
          --prefix=vaultmere-${PROJECT_VERSION}/
          -o "${PROJECT_BINARY_DIR}/vaultmere-${PROJECT_VERSION}.tar.gz" HEAD
  VERBATIM)

# The static download for any Linux of this architecture, which needs no
# library and no interpreter: `--target static` makes
# vaultmere-VERSION-SYSTEM-ARCH.tar.gz (linux-amd64, say), the stripped
# game with its manual page, the README, LICENSE and CHANGELOG. Static PIE
# where the C library has it (rcrt1.o), else plain static; hardened as the
# rest. Not for a tree built with the sanitizers, which cannot link
# statically, nor with libc++, which is not what the download links.
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(arch i386)  # the 32-bit build on a 64-bit x86 machine
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(arch amd64)
else()
  set(arch "${CMAKE_SYSTEM_PROCESSOR}")
endif()
if(DEFINED VAULTMERE_ARCH)  # Debian's name, from a cross build's toolchain
  set(arch "${VAULTMERE_ARCH}")
endif()
string(TOLOWER "${CMAKE_SYSTEM_NAME}" system)
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize|-stdlib=libc\\+\\+")
  # Only where the toolchain links a static program at all: macOS, for one,
  # has no static C library.
  include(CheckCXXSourceCompiles)
  set(program "#include <iostream>\nint main() { std::cout << 1; }")
  set(CMAKE_REQUIRED_FLAGS -fPIE)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
  check_cxx_source_compiles("${program}" has_static_pie)
  unset(CMAKE_REQUIRED_FLAGS)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  check_cxx_source_compiles("${program}" has_static)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT has_static_pie AND NOT has_static)
    message(STATUS "No static download (--target static): this toolchain cannot link a static program")
  endif()
endif()
if(has_static_pie OR has_static)
  add_executable(vaultmere_static EXCLUDE_FROM_ALL src/main.cpp)
  target_link_libraries(vaultmere_static PRIVATE vaultmere_core)
  # Last on the line, after the -pie that the compiler would otherwise obey.
  if(has_static_pie AND VAULTMERE_HARDENING)
    target_link_libraries(vaultmere_static PRIVATE -static-pie)
  else()
    set_target_properties(vaultmere_static PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_link_libraries(vaultmere_static PRIVATE -static)
  endif()
  set(VAULTMERE_STATIC_ARCHIVE "${PROJECT_BINARY_DIR}/vaultmere-${PROJECT_VERSION}-${system}-${arch}.tar.gz")
  add_custom_target(static
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VAULTMERE_SOURCE_DATE_EPOCH} STRIP=${CMAKE_STRIP}
            sh pkg/static.sh "$<TARGET_FILE:vaultmere_static>" "${PROJECT_BINARY_DIR}/vaultmere.6" .
            "${VAULTMERE_STATIC_ARCHIVE}"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    DEPENDS vaultmere_static VERBATIM)
endif()
