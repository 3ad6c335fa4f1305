# CMake toolchain for a Windows x86-64 build on Debian with MinGW-w64 (scripts/windows.sh),
# used both for Qt and for the project.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix flavour of the compilers: std::thread and std::mutex need winpthreads, which
# the win32 flavour of Debian's MinGW-w64 does not use.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Headers, libraries and CMake packages come only from the MinGW-w64 tree and from the
# folders the script built for Windows (VELQUOR_WINDOWS_ROOTS, a list); programs (moc,
# rcc, uic, gzip) come from the host. Without this, packages under /usr, nlohmann_json's
# among them, would put glibc's headers on a MinGW compile line.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${VELQUOR_WINDOWS_ROOTS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# try_compile projects read this file again: they need the roots too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELQUOR_WINDOWS_ROOTS)
