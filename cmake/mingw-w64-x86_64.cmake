# Cross build for 64-bit Windows with Debian's mingw-w64 (posix thread model); CTest runs the
# results under Wine through cmake/wine-test.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PARVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PARVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PARVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PARVO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PARVO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The GCC run time, libstdc++ and winpthreads go into each executable and DLL. With the posix
# thread model, -static-libgcc -static-libstdc++ still leave a dependency on libwinpthread-1.dll,
# which Wine does not find, and the program then exits without a word.
#
# A DLL that exports all its symbols (the host's run-time library) would export the unwinder and
# winpthreads too (ld leaves out libstdc++ by itself), and whoever links the DLL would then get two
# definitions of them. Not ALL: CMake links a DLL's own objects as an archive as well.
set(PARVO_STATIC_RUNTIME "-static -Wl,--exclude-libs,libgcc.a:libgcc_eh.a:libwinpthread.a")
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${PARVO_STATIC_RUNTIME}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${PARVO_STATIC_RUNTIME}")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-test.sh)
