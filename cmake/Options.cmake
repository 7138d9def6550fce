# Compiler options shared by every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)
if(SPLASHDOWN_WERROR)
  add_compile_options(-Werror)
endif()

# Assertions stay on in optimised test builds; only Release drops them.
string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_RELWITHDEBINFO "${CMAKE_C_FLAGS_RELWITHDEBINFO}")

if(SPLASHDOWN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing (clang only): every object carries libFuzzer's coverage and the sanitizers; the fuzz
# executables add the fuzzer's own main (tests/fuzz). UBSan's check of indirect calls' function
# types is left out: with coverage and ASan beside it, clang 14 cannot assemble coroutines with it
# ("Cannot represent a difference across sections").
if(SPLASHDOWN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
