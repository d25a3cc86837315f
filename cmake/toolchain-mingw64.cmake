# Cross-builds for 64-bit Windows with Debian's mingw-w64, e.g.
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
# Libraries built by scripts/lib/windows-deps.sh are found in QF_WINDOWS_DEPS,
# by default the deps folder inside the build folder, where that script puts them.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(QF_TARGET x86_64-w64-mingw32)
# The POSIX-thread variants: the win32 ones have no std::thread or std::mutex.
set(CMAKE_C_COMPILER ${QF_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QF_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${QF_TARGET}-windres)
set(CMAKE_AR ${QF_TARGET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${QF_TARGET}-ranlib CACHE FILEPATH "")
set(CMAKE_ASM_NASM_COMPILER nasm CACHE FILEPATH "")

# try_compile projects read this file again in a folder of their own, so the
# deps path chosen for the real build folder is handed down to them.
if(NOT DEFINED QF_WINDOWS_DEPS)
  if(DEFINED ENV{QF_WINDOWS_DEPS})
    set(QF_WINDOWS_DEPS "$ENV{QF_WINDOWS_DEPS}")
  else()
    set(QF_WINDOWS_DEPS "${CMAKE_BINARY_DIR}/deps")
  endif()
endif()
set(QF_WINDOWS_DEPS "${QF_WINDOWS_DEPS}" CACHE PATH "Prefix of the static Windows libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QF_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH "${QF_WINDOWS_DEPS}" /usr/${QF_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The program file is copied alone onto Windows machines: no compiler runtime
# DLLs beside it. -static also takes libwinpthread's archive, not its DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
# Debian's zlib for mingw ships libz.dll.a beside libz.a, and FindZLIB would
# pick the import library, which needs zlib1.dll at run time.
set(ZLIB_USE_STATIC_LIBS ON)
