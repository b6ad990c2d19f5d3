# 32-bit ARM (hard float) with Debian's cross compiler, against the multiarch :armhf libraries: unsigned char and
# 32-bit size_t. Programs built here run under qemu-arm without -L, on the multiarch libc6:armhf's loader.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
# GCC notes on every vector of doubles that GCC 7.1 changed how they are passed; all of it is built by this one
# compiler, so the note says nothing here.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
# ctest, test discovery and the tests that start a child program run the built programs through it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
if(NOT DEFINED ENV{PKG_CONFIG_LIBDIR})
    set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)
endif()
