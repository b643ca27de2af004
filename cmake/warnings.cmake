# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Decides the warnings the project's own code is held to.
option(VAULTMERE_WERROR "Treat compiler warnings as errors" OFF)
target_compile_options(vaultmere_policy INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${VAULTMERE_WERROR}>:-Werror>)
