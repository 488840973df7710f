# Shared build helpers: warnings for our own targets and one way to register GoogleTest programs.

# Warnings on every target of ours; third-party headers come in as system headers.
function(quorvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()

# quorvel_add_test(NAME name SOURCES a.cpp b.cpp DEPENDS lib1 lib2 [LABELS l])
# Builds one GoogleTest program and registers its tests with CTest.
function(quorvel_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;DEPENDS;LABELS" ${ARGN})
  # Test programs exist only when tests are built.
  if(NOT QUORVEL_BUILD_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
  quorvel_warnings(${T_NAME})
  include(GoogleTest)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()
