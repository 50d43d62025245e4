# Shared compile settings for every target of ours.
add_library(velmora_options INTERFACE)
target_compile_options(velmora_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wno-missing-field-initializers
  # Game arithmetic must give the same bits everywhere.
  -ffp-contract=off -fno-fast-math)
if(VELMORA_SANITIZE)
  target_compile_options(velmora_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(velmora_options INTERFACE -fsanitize=address,undefined)
endif()
if(VELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELMORA_FUZZ needs clang: configure with CXX=clang++-19 CC=clang-19")
  endif()
  # Coverage for libFuzzer everywhere; clang warns of deprecations inside g++'s standard library headers.
  target_compile_options(velmora_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                         -Wno-deprecated-declarations)
  target_link_options(velmora_options INTERFACE -fsanitize=address,undefined)
endif()
