# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Run by CPack on the staged tree, just before it is packed: every file at
# the source's date. rpm keeps a time earlier than that date, so a file
# edited before its commit would otherwise change the package's bytes.
execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                COMMAND_ERROR_IS_FATAL ANY)
