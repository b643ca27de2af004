# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Decides how the Windows game compiles. MinGW's platform would hand the
# compiler its flags in response files, into which CMake writes a path's
# '$' escaped for make ('\$$'), which the compiler reads as it stands: they
# go on the command line instead.
vaultmere_no_response_files()
