# Cross build for 32-bit ARM (the target's word size) with Debian's cross compiler, against the armhf libraries
# that scripts/test-armhf unpacks into a sysroot of their own; the programs run under user-mode emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# The notes that GCC 7.1 changed how some structs are passed concern mixing objects of old compilers; all is built here.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
if(NOT CMAKE_SYSROOT)
  set(CMAKE_SYSROOT $ENV{BRASSWICK_ARMHF_SYSROOT})
endif()
if(NOT CMAKE_SYSROOT)
  message(FATAL_ERROR "no armhf sysroot: scripts/test-armhf makes one and names it")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config must read the sysroot's .pc files and prefix what they name with it, never the host's.
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    ${CMAKE_SYSROOT}/usr/lib/arm-linux-gnueabihf/pkgconfig:${CMAKE_SYSROOT}/usr/lib/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L ${CMAKE_SYSROOT})
