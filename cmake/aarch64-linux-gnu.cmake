# A build for 64-bit ARM Linux with Debian's cross compilers and the arm64 libraries beside the
# host's (dpkg --add-architecture arm64). Its programs run here under qemu-aarch64.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DTOVRA_BUILD_PROGRAM=OFF ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# Its programs run on the arm64 loader and libraries where multiarch puts them (the root), as on
# an arm64 machine. The cross compilers' own C library is for linking: their older loader with
# the arm64 C library hangs the first thread a program starts.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
