# Shared build helpers: warnings for our own targets and one way to register GoogleTest programs.

option(QUORVEL_WERROR "Treat warnings of our own targets as errors (CI turns this on)" OFF)

# Warnings on every target of ours; third-party headers come in as system headers.
function(quorvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  # CI builds with warnings as errors, so a new warning stops the change that brings it.
  if(QUORVEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # -Wpedantic changes what the compiler predefines: only targets with these options share the
  # precompiled headers (quorvel_speed_up_targets).
  set_target_properties(${target} PROPERTIES QUORVEL_WARNINGS ON)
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
  # Quorvel::TestTime: a test bounding a time that is itself the behaviour stretches it by the load.
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPENDS} Quorvel::TestTime GTest::gtest GTest::gtest_main GTest::gmock)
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

# quorvel_test_cost(SECONDS s TESTS name...)
# The tests named take about s seconds, far longer than most. CTest starts the costliest tests
# first, and a fresh build has no record of past times, so without this a long test discovered
# last may start last and run on alone while the other cores idle. Works for discovered tests too
# (the file is read after their discovery); a test added here already (a WHOLE program) gets it at
# once, since that file is read before the folder's own tests are added.
function(quorvel_test_cost)
  cmake_parse_arguments(C "" "SECONDS" "TESTS" ${ARGN})
  if(NOT QUORVEL_BUILD_TESTS)
    return()
  endif()
  set(text "")
  foreach(test IN LISTS C_TESTS)
    if(TEST ${test})
      set_tests_properties(${test} PROPERTIES COST ${C_SECONDS})
    else()
      string(APPEND text "set_tests_properties([==[${test}]==] PROPERTIES COST ${C_SECONDS})\n")
    endif()
  endforeach()
  if(text STREQUAL "")
    return()
  endif()
  string(MD5 key "${C_TESTS}")
  set(file ${CMAKE_CURRENT_BINARY_DIR}/quorvel_cost_${key}.cmake)
  file(WRITE ${file} "${text}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# QUORVEL_LIBFUZZER builds the fuzz targets with clang's libFuzzer (the sanitizer build in CI turns
# it on); otherwise each target runs under the seeded driver of platform/fuzz.
option(QUORVEL_LIBFUZZER "Build the fuzz targets with libFuzzer (clang only)" OFF)
# CI runs the same targets for their full time under libFuzzer and the sanitizers afterwards, so
# there the seeded driver's run of the ordinary build may be shorter: the corpus still runs whole.
set(QUORVEL_SEEDED_FUZZ_SECONDS "" CACHE STRING "Seconds of mutated inputs under the seeded driver (empty: each target's own)")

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
    # Coverage instrumentation is part of a precompiled header's identity: the instrumented
    # libraries share one of their own, the fuzz target (one small source) goes without.
    set_target_properties(${F_NAME} PROPERTIES QUORVEL_NO_SPEEDUP ON)
    foreach(lib IN LISTS F_INSTRUMENT)
      target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
      set_target_properties(${lib} PROPERTIES QUORVEL_FUZZ_INSTRUMENTED ON)
    endforeach()
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}-found)
    file(MAKE_DIRECTORY ${work})
    add_test(NAME ${F_TEST} COMMAND ${F_NAME} -max_total_time=${F_SECONDS} -max_len=${F_MAX_LEN} -timeout=60 -rss_limit_mb=3072
      -print_final_stats=1 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}- ${work} ${F_CORPUS})
  else()
    target_link_libraries(${F_NAME} PRIVATE Quorvel::FuzzDriver)
    if(NOT QUORVEL_SEEDED_FUZZ_SECONDS STREQUAL "")
      set(F_SECONDS ${QUORVEL_SEEDED_FUZZ_SECONDS})
    endif()
    add_test(NAME ${F_TEST} COMMAND ${F_NAME} ${F_CORPUS} ${F_SECONDS})
  endif()
  math(EXPR limit "${F_SECONDS} * 4 + 160")
  # A run of fixed length: started first, it does not hold up the end of the suite.
  set_tests_properties(${F_TEST} PROPERTIES TIMEOUT ${limit} LABELS fuzz COST ${F_SECONDS})
endfunction()

# ---------------------------------------------------------------------------------------------------
# Build time. A fresh build on a two-core machine without a compiler cache must stay short, so every
# target of ours gets the same precompiled headers, the libraries and programs are built in unity
# batches, and the fastest linker Debian offers links them. None of it changes what is compiled.

option(QUORVEL_PCH "Precompile the Qt, GoogleTest and standard headers that most sources include" ON)
option(QUORVEL_UNITY "Build the libraries and programs (not the tests) in unity batches" ON)

# mold, else lld, else the compiler's default linker. Most of the link time goes to the test
# programs, which pull in the data server and the client libraries each.
set(QUORVEL_LINKER "" CACHE STRING "Linker for -fuse-ld= (mold, lld); empty picks the fastest found")
if(NOT QUORVEL_LINKER)
  include(CheckLinkerFlag)
  foreach(candidate mold lld)
    string(TOUPPER ${candidate} upper)
    check_linker_flag(CXX -fuse-ld=${candidate} QUORVEL_HAS_${upper})
    if(QUORVEL_HAS_${upper})
      set(QUORVEL_LINKER ${candidate})
      break()
    endif()
  endforeach()
endif()
if(QUORVEL_LINKER)
  add_link_options(-fuse-ld=${QUORVEL_LINKER})
  message(STATUS "Linking with ${QUORVEL_LINKER}")
endif()

# GCC collects its garbage whenever its heap has doubled since the last collection, from 128 MB on:
# in our heaviest unity groups (up to 1 GB) that was 5-7% of the compile. From 512 MB on, a group
# collects once or twice; the code it makes is the same (only the switches recorded in the debug
# information name the setting), the heaviest compile grows from about 1.0 to 1.2 GB, two of them
# at once fit a two-core machine with 4 GB. The size is set in kB; clang has no such setting.
set(QUORVEL_GCC_HEAP_KB 524288 CACHE STRING "GCC's heap (kB) before its first garbage collection")
if(QUORVEL_GCC_HEAP_KB)
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:--param=ggc-min-heapsize=${QUORVEL_GCC_HEAP_KB}>)
endif()

# What the precompiled headers hold: what most of our sources include, and nothing of our own (a
# change to one of our headers would otherwise rebuild everything, and the order of our own headers
# stays the sources' own).
set(QUORVEL_PCH_HEADERS
  <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional> <limits> <map> <memory>
  <optional> <set> <string> <utility> <variant> <vector>
  <QByteArray> <QCoreApplication> <QDateTime> <QDebug> <QDir> <QElapsedTimer> <QFile> <QFileInfo>
  <QHash> <QList> <QMap> <QObject> <QPointer> <QSet> <QString> <QStringList> <QTemporaryDir> <QVariant>
  <QApplication> <QWidget> <QPainter> <QFont> <QFontMetrics> <QColor> <QPixmap> <QImage>
  <QLabel> <QLineEdit> <QPushButton> <QComboBox> <QDialog> <QAction> <QMenu> <QMouseEvent>
  <QKeyEvent> <QScrollBar> <QTimer>)
set(QUORVEL_TEST_PCH_HEADERS ${QUORVEL_PCH_HEADERS} <gtest/gtest.h>)

# One target owns each precompiled header and the others reuse it. Its compile line is the plainest
# one every target of ours shares (Qt Core's definitions, position-independent code), so that the
# compilers accept it for all: GCC and clang refuse a header made with a definition the user lacks.
function(quorvel_pch_owner name)
  set(headers ${ARGN})
  # Written once: a new time stamp on every configure would compile it again.
  if(NOT EXISTS ${CMAKE_BINARY_DIR}/quorvel_pch/${name}.cpp)
    file(WRITE ${CMAKE_BINARY_DIR}/quorvel_pch/${name}.cpp "// Owns the precompiled header.\n")
  endif()
  add_library(${name} STATIC ${CMAKE_BINARY_DIR}/quorvel_pch/${name}.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON QUORVEL_NO_SPEEDUP ON)
  target_link_libraries(${name} PRIVATE Qt6::Core)
  # The other modules' headers, without their definitions (not every target links them).
  target_include_directories(${name} SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(${name} PRIVATE ${headers})
  quorvel_warnings(${name})
endfunction()

# Unity batches. Each target's sources go into groups by a hash of their path, so that a new
# source joins one group and leaves every other group as it was (in CMake's own batches, every
# source after it would move into another batch and meet new names). The number of groups is a
# power of two for about QUORVEL_UNITY_SIZE sources each (QUORVEL_TEST_UNITY_SIZE for test
# programs); it changes only when a target's sources double or halve. Large groups: on a two-core
# machine without a compiler cache, every group parses the headers and instantiates the templates
# its sources share once, and a test program of today is one group.
set(QUORVEL_UNITY_SIZE 32)
set(QUORVEL_TEST_UNITY_SIZE 16)

# Sources compiled alone, outside their target's groups. None today: a name of a source's own (an
# anonymous-namespace constant, helper or test fixture, a file-static function) that another source
# of the same target keeps too would clash in one group (the compiler's "redefinition" and "previous
# definition" name both), so it takes a name of its file's instead, or the two share one helper in a
# header where they are the same code. A source goes here only while that cannot be done.
set(QUORVEL_UNITY_ALONE)

# Puts the target's sources of the source tree into unity groups (see above).
function(quorvel_unity_groups target size)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(members "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE inside)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${path} NORMALIZE generated)
    if(NOT path MATCHES "\\.cpp$" OR NOT inside OR generated)
      continue()
    endif()
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    if(NOT relative IN_LIST QUORVEL_UNITY_ALONE)
      list(APPEND members ${relative})
    endif()
  endforeach()
  list(LENGTH members count)
  if(count LESS 2)
    return()
  endif()
  set(groups 1)
  math(EXPR wanted "(${count} + ${size} - 1) / ${size}")
  while(groups LESS wanted)
    math(EXPR groups "${groups} * 2")
  endwhile()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC takes an included source for a header and warns of every class there that derives from
  # one of an anonymous namespace (each TEST_F of a fixture kept there); in a source it is no fault.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  foreach(relative IN LISTS members)
    string(MD5 hash ${relative})
    string(SUBSTRING ${hash} 0 6 hash)
    math(EXPR group "0x${hash} % ${groups}")
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${relative} TARGET_DIRECTORY ${target}
      PROPERTIES UNITY_GROUP ${target}_${group})
  endforeach()
endfunction()

# The test programs' own code (fixtures, expectations, GoogleTest's macros) is compiled with -Og in
# the optimised builds: half of the build's compile time goes to it, -Og compiles it an eighth
# sooner than -O1 and -O2 there buys the suite nothing, while the libraries under test keep the
# build's own flags.
function(quorvel_test_optimisation target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og>)
endfunction()

# What moc has to do for a target, found as moc itself finds it: "headers" when a header it reads
# (one of the target's sources, or the header beside a source: a.cpp, a.h) declares a class for moc,
# "sources" when only sources do (they include their moc output), "none" when nothing does.
# "unknown" when a source is made during the build (other than rcc's) and cannot be read now. Read
# when CMake configures: a first class for moc in an existing file wants a new configure.
function(quorvel_moc_need target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(pattern "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|#include[ \t]*[<\"](moc_[^>\"]*|[^>\"]*\\.moc)[>\"]")
  set(need none)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      set(need unknown)
      break()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${path} NORMALIZE generated)
    # rcc's output holds the resources' bytes, no class.
    if(generated AND path MATCHES "/\\.rcc/qrc_[^/]*\\.cpp$")
      continue()
    endif()
    if(generated OR NOT EXISTS ${path})
      set(need unknown)
      break()
    endif()
    set(headers "")
    if(path MATCHES "\\.(h|hh|hpp|hxx|h\\+\\+)$")
      list(APPEND headers ${path})
    elseif(path MATCHES "\\.(cpp|cc|cxx|c\\+\\+|C|mm)$")
      set(hits "")
      file(STRINGS ${path} hits REGEX "${pattern}" LIMIT_COUNT 1)
      if(hits AND need STREQUAL "none")
        set(need sources)
      endif()
      cmake_path(REMOVE_EXTENSION path LAST_ONLY OUTPUT_VARIABLE stem)
      foreach(suffix .h .hh .hpp .hxx .h++ _p.h)
        if(EXISTS ${stem}${suffix})
          list(APPEND headers ${stem}${suffix})
        endif()
      endforeach()
    endif()
    foreach(header IN LISTS headers)
      set(hits "")
      file(STRINGS ${header} hits REGEX "${pattern}" LIMIT_COUNT 1)
      if(hits)
        set(need headers)
      endif()
    endforeach()
  endforeach()
  set(${out} ${need} PARENT_SCOPE)
endfunction()

# Every target of ours, in this folder and below.
function(quorvel_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    quorvel_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once at the end of the top-level CMakeLists.txt: precompiled headers and unity batches for
# every target the folders made, so a new library or test program gets them without a line of its
# own. A target opts out with the property QUORVEL_NO_SPEEDUP (of the unity batches alone with
# QUORVEL_NO_UNITY), a source file with SKIP_PRECOMPILE_HEADERS or SKIP_UNITY_BUILD_INCLUSION.
function(quorvel_speed_up_targets)
  if(QUORVEL_PCH)
    quorvel_pch_owner(quorvel_pch ${QUORVEL_PCH_HEADERS})
    if(QUORVEL_BUILD_TESTS)
      quorvel_pch_owner(quorvel_test_pch ${QUORVEL_TEST_PCH_HEADERS})
      target_link_libraries(quorvel_test_pch PRIVATE GTest::gtest)
      quorvel_test_optimisation(quorvel_test_pch)
    endif()
    # Under libFuzzer the instrumented libraries are compiled with coverage, which a header must
    # share; they get a header of their own.
    if(QUORVEL_LIBFUZZER)
      quorvel_pch_owner(quorvel_fuzz_pch ${QUORVEL_PCH_HEADERS})
      target_compile_options(quorvel_fuzz_pch PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endif()
  quorvel_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(skip ${t} QUORVEL_NO_SPEEDUP)
    if(skip OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(links ${t} LINK_LIBRARIES)
    set(test OFF)
    if(links MATCHES "GTest::")
      set(test ON)
    endif()
    if(test)
      quorvel_test_optimisation(${t})
    endif()
    get_target_property(warned ${t} QUORVEL_WARNINGS)
    # Most targets have nothing for moc: without a class for it their moc step and its one-line
    # object are dropped. Where moc's output is compiled on its own it takes the precompiled header
    # like the target's sources (its Qt headers would cost seconds); where the sources include it,
    # the generated file stays one line and reading the header (some 200 MB) would cost more.
    get_target_property(automoc ${t} AUTOMOC)
    if(automoc)
      quorvel_moc_need(${t} need)
      if(need STREQUAL "none")
        set_target_properties(${t} PROPERTIES AUTOMOC OFF)
      elseif(QUORVEL_PCH AND warned AND NOT need STREQUAL "headers")
        get_target_property(bindir ${t} BINARY_DIR)
        set_source_files_properties(${bindir}/${t}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${t}
          PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endif()
    if(QUORVEL_PCH AND warned)
      get_target_property(fuzz ${t} QUORVEL_FUZZ_INSTRUMENTED)
      if(fuzz AND QUORVEL_LIBFUZZER)
        target_precompile_headers(${t} REUSE_FROM quorvel_fuzz_pch)
      elseif(test)
        target_precompile_headers(${t} REUSE_FROM quorvel_test_pch)
      else()
        target_precompile_headers(${t} REUSE_FROM quorvel_pch)
      endif()
    endif()
    get_target_property(no_unity ${t} QUORVEL_NO_UNITY)
    if(QUORVEL_UNITY AND NOT no_unity)
      if(test)
        quorvel_unity_groups(${t} ${QUORVEL_TEST_UNITY_SIZE})
      else()
        quorvel_unity_groups(${t} ${QUORVEL_UNITY_SIZE})
      endif()
    endif()
  endforeach()
endfunction()
