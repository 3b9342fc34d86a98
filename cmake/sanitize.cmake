# Initial cache for the sanitizer tree (make test-sanitize): the whole project built with
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer (part of ASan on Linux).
#   cmake -S . -B build-sanitize -G Ninja -C cmake/sanitize.cmake
# float-cast-overflow is not part of gcc's "undefined"; the game's float-to-int conversions
# promise to saturate, so it is checked too. Every report aborts, so a report fails its test.
# The runtimes are linked statically, so that scripts/test-sanitize can preload its helper.
set(CMAKE_BUILD_TYPE Debug CACHE STRING "")
set(NB_SANITIZE "-fsanitize=address,undefined,float-cast-overflow")
set(CMAKE_C_FLAGS "${NB_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer" CACHE STRING "")
set(CMAKE_CXX_FLAGS "${NB_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer" CACHE STRING "")
set(CMAKE_C_FLAGS_DEBUG "-O1 -g" CACHE STRING "")
set(CMAKE_CXX_FLAGS_DEBUG "-O1 -g" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "${NB_SANITIZE} -static-libasan -static-libubsan" CACHE STRING "")
