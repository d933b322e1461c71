# The fuzz build: libFuzzer programs over the widget-free core, with the address and
# undefined-behaviour sanitizers on everything they link. Clang only; off by default.
option(DORV_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(DORV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "DORV_FUZZ needs clang++ (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
