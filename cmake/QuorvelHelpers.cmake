# Shared build helpers: warnings for our own targets and one way to register GoogleTest programs.

option(QUORVEL_WERROR "Treat warnings of our own targets as errors (CI turns this on)" OFF)

# Warnings on every target of ours; third-party headers come in as system headers.
function(quorvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  # CI builds with warnings as errors, so a new warning stops the change that brings it.
  if(QUORVEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# QUORVEL_SANITIZE=address,undefined builds everything with those sanitizers: any report stops the
# program, so a test that passes with a report is a failure.
set(QUORVEL_SANITIZE "" CACHE STRING "Sanitizers to build with (for example address,undefined)")
# Only the sanitizer build sets it; the ordinary build stays uninstrumented.
if(QUORVEL_SANITIZE)
  add_compile_options(-fsanitize=${QUORVEL_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${QUORVEL_SANITIZE})
  # Instrumented code runs several times slower: tests stretch their time bounds by this factor.
  add_compile_definitions(QUORVEL_TIME_SCALE=4)
endif()

# quorvel_add_test(NAME name SOURCES a.cpp b.cpp DEPENDS lib1 lib2 [LABELS l] [WHOLE])
# Builds one GoogleTest program and registers its tests with CTest. WHOLE registers the program as
# one test instead, for programs whose tests share a costly fixture (a private database server).
function(quorvel_add_test)
  cmake_parse_arguments(T "WHOLE" "NAME" "SOURCES;DEPENDS;LABELS" ${ARGN})
  # Test programs exist only when tests are built.
  if(NOT QUORVEL_BUILD_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
  quorvel_warnings(${T_NAME})
  if(T_WHOLE)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${T_LABELS}")
    return()
  endif()
  include(GoogleTest)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# QUORVEL_LIBFUZZER builds the fuzz targets with clang's libFuzzer (the sanitizer build in CI turns
# it on); otherwise each target runs under the seeded driver of platform/fuzz.
option(QUORVEL_LIBFUZZER "Build the fuzz targets with libFuzzer (clang only)" OFF)

# quorvel_add_fuzz_target(NAME program TEST test SOURCES a.cpp DEPENDS libs INSTRUMENT libs
#                         CORPUS folder SECONDS s [MAX_LEN bytes])
# Builds one fuzz target and registers a CTest run of it for a bounded time over the corpus kept in
# the repository. Under libFuzzer the INSTRUMENT libraries get coverage instrumentation and new
# inputs go to a folder of the build, never into the kept corpus; an input that fails is written
# beside it (<program>-crash-...), to be added to the corpus with its fix. libFuzzer's inputs stay
# within MAX_LEN (4096 unless given): under the sanitizers a long input takes seconds, and the
# seeded driver of the ordinary build runs the long seeds in full.
function(quorvel_add_fuzz_target)
  cmake_parse_arguments(F "" "NAME;TEST;CORPUS;SECONDS;MAX_LEN" "SOURCES;DEPENDS;INSTRUMENT" ${ARGN})
  # Most inputs that find faults are short; a default keeps every run quick.
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 4096)
  endif()
  # Fuzz targets run as tests; a build without tests has no use for them.
  if(NOT QUORVEL_BUILD_TESTS)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_DEPENDS})
  set_target_properties(${F_NAME} PROPERTIES AUTOMOC OFF)
  quorvel_warnings(${F_NAME})
  # libFuzzer brings its own main and mutations; the seeded driver stands in without it.
  if(QUORVEL_LIBFUZZER)
    target_compile_definitions(${F_NAME} PRIVATE QUORVEL_LIBFUZZER=1)
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    foreach(lib IN LISTS F_INSTRUMENT)
      target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}-found)
    file(MAKE_DIRECTORY ${work})
    add_test(NAME ${F_TEST} COMMAND ${F_NAME} -max_total_time=${F_SECONDS} -max_len=${F_MAX_LEN} -timeout=60 -rss_limit_mb=3072
      -print_final_stats=1 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}- ${work} ${F_CORPUS})
  else()
    target_link_libraries(${F_NAME} PRIVATE Quorvel::FuzzDriver)
    add_test(NAME ${F_TEST} COMMAND ${F_NAME} ${F_CORPUS} ${F_SECONDS})
  endif()
  math(EXPR limit "${F_SECONDS} * 4 + 160")
  set_tests_properties(${F_TEST} PROPERTIES TIMEOUT ${limit} LABELS fuzz)
endfunction()
