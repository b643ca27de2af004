# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Decides the warnings every target of the project is held to.
add_compile_options(-Wall -Wextra -Wpedantic)
option(VAULTMERE_WERROR "Treat compiler warnings as errors" OFF)
if(VAULTMERE_WERROR)
  add_compile_options(-Werror)
endif()
