# The sanitizer build (scripts/test.sh --sanitize): every target of the
# project with AddressSanitizer and UndefinedBehaviorSanitizer, in a build
# folder of its own. Undefined behaviour stops the program at the first
# finding, as a memory error does, so that no finding can pass as a green run.
option(BRINDLEMAR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(BRINDLEMAR_SANITIZE)
  set(BRINDLEMAR_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${BRINDLEMAR_SANITIZE_FLAGS})
  add_link_options(${BRINDLEMAR_SANITIZE_FLAGS})
endif()

# The fuzzing build (scripts/fuzz.sh, clang): coverage for libFuzzer and the
# same sanitizers over the libraries the fuzz targets link (tests/fuzz).
option(BRINDLEMAR_FUZZ "Build the fuzz targets with libFuzzer (clang)" OFF)
if(BRINDLEMAR_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
