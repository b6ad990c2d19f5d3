# 64-bit ARM with Debian's cross compiler, against the multiarch :arm64 libraries (scripts/test-arm installs them).
# Programs built here run under qemu-aarch64 without -L: the multiarch libc6:arm64 provides the loader, while the
# cross toolchain's own libc6-arm64-cross makes every std::thread hang under the emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# ctest, test discovery and the tests that start a child program run the built programs through it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
if(NOT DEFINED ENV{PKG_CONFIG_LIBDIR})
    set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
endif()
