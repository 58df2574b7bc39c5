# Helpers shared by every deliverable's CMakeLists.

# Links a library even when no symbol of it is referenced: its loading is
# what counts (platformwidgets installs the real dialogs behind the seams).
set(CMAKE_LINK_LIBRARY_USING_ZORVAL_LOADED "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_ZORVAL_LOADED_SUPPORTED TRUE)

# The layer check (cmake/LayerCheck.cmake) runs as part of every build, not
# only as a test: it reruns when any file it reads changes, and every library
# waits for it, so an include that reaches a layer it may not use fails the
# build that brought it in.
if(NOT TARGET layer_check)
  set(layer_files "")
  foreach(top platform tolvlib tolvSecureServ jyxComponent knobed tickpanes tolvPlotvane rv7pack Source)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${top}/*.h ${PROJECT_SOURCE_DIR}/${top}/*.cpp
      ${PROJECT_SOURCE_DIR}/${top}/*.h.in ${PROJECT_SOURCE_DIR}/${top}/*.ui)
    list(APPEND layer_files ${found})
  endforeach()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layer_check.stamp
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/LayerCheck.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layer_check.stamp
    DEPENDS ${layer_files} ${PROJECT_SOURCE_DIR}/cmake/LayerCheck.cmake
    COMMENT "Checking that every include reaches only the layers beneath"
    VERBATIM)
  add_custom_target(layer_check ALL DEPENDS ${CMAKE_BINARY_DIR}/layer_check.stamp)
endif()

# zorval_library(<name> [LINKS <targets>...])
# A shared library made of every .cpp/.h/.ui/.qrc in its folder (recursively).
# Public headers are included by their path from the repository root. A
# library with windows (one that links Qt6::Widgets) also loads
# platformwidgets, so its message and font boxes show real dialogs.
function(zorval_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} SHARED ${srcs})
  add_dependencies(${name} layer_check)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  if("Qt6::Widgets" IN_LIST ARG_LINKS AND NOT name STREQUAL "platformwidgets")
    target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:ZORVAL_LOADED,platformwidgets>")
  endif()
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name} PRIVATE ${upper}_BUILDING)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default LINKER_LANGUAGE CXX
    AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR})
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  # Under Ninja the code generator (moc, uic) reruns only when a file it read
  # last time changes, so a form added to an existing build folder never got
  # its ui_*.h. When the library's list of files changes, its output is
  # removed here, at configure time, so the build reruns it.
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_files.txt)
  string(REPLACE ";" "\n" listed "${srcs}")
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL listed)
    file(WRITE ${list_file} "${listed}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

# zorval_test(<name> [THREADS] [PER_CASE] SOURCES <files>... LINKS <targets>...
#             [ENVIRONMENT <NAME=value>])
# One GoogleTest program, one CTest test of that name (or, PER_CASE, one per
# case). Widget tests run offscreen; every case gets its own temporary user
# folders so that user files and settings never touch the developer's own
# nor another case's (tests/support/TestMain.cpp). The sanitizer options (leaks on,
# the suppression files) are built into the programs: tests/support/TestMain.cpp.
# Suites named *Screens only write pictures for a look by eye: they are not
# tests and run under scripts/screens. THREADS marks a program that runs code
# on more than one thread: the ThreadSanitizer build (ZORVAL_TSAN) builds and
# runs only those, and the target zorval_tests builds every test program defined.
# ENVIRONMENT sets one more variable for the program's cases (an outside
# library's fault that a sanitizer option must pass over, with its reason
# beside it).
if(NOT TARGET zorval_tests)
  add_custom_target(zorval_tests)
endif()
option(ZORVAL_TEST_PER_CASE "One CTest test per test case (a process each) instead of one per program" OFF)
function(zorval_test name)
  cmake_parse_arguments(ARG "THREADS;PER_CASE" "" "SOURCES;LINKS;ENVIRONMENT" ${ARGN})
  # The ThreadSanitizer build keeps the other programs as targets (their
  # folders may still set them up) but neither builds nor runs them.
  set(skipped OFF)
  if(ZORVAL_TSAN AND NOT ARG_THREADS)
    set(skipped ON)
  endif()
  if(skipped)
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  else()
    add_executable(${name} ${ARG_SOURCES})
    add_dependencies(zorval_tests ${name})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} zorval_test_support GTest::gtest GTest::gmock)
  # The program's language switch that scripts/screens runs in a program
  # over the views, or its price panes' part in one over the panes only
  # (tests/support/ProgramLanguage.h).
  set(over_views rv7views rv7app rv7web)
  set(over_panes tickpanes rv7links rv7orders rv7workmodes)
  set(language_switch "")
  foreach(link IN LISTS ARG_LINKS)
    if(link IN_LIST over_views)
      set(language_switch ViewsLanguage)
      break()
    elseif(link IN_LIST over_panes)
      set(language_switch PanesLanguage)
    endif()
  endforeach()
  if(language_switch)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/language/${language_switch}.cpp)
  endif()
  # One precompiled header for every test program (tests/support builds it):
  # compiling it again for each of the many programs took a quarter of a
  # clean build.
  target_precompile_headers(${name} REUSE_FROM zorval_test_pch)
  if(skipped)
    return()
  endif()
  # Labels: "threads" (what the ThreadSanitizer run of scripts/test runs) or
  # "main" (main thread only).
  set(labels main)
  if(ARG_THREADS)
    set(labels threads)
  endif()
  # One CTest test per program, its cases all in one process: every case
  # started in a process of its own paid the sanitizers' and Qt's start-up
  # (nine tenths of the tolvlib programs' test time). A program whose cases must not share a process
  # says PER_CASE and has its cases discovered one by one, as does every
  # program with ZORVAL_TEST_PER_CASE (to find such a program). One case
  # alone: bin/<program> --gtest_filter=Suite.Case.
  if(ARG_PER_CASE OR ZORVAL_TEST_PER_CASE)
    # The discovered tests' properties cannot hold a list (the discovery
    # script would read a second variable as a property name): the one extra
    # variable goes in as a modification of its own.
    set(extra "")
    list(LENGTH ARG_ENVIRONMENT extra_count)
    if(extra_count GREATER 1)
      message(FATAL_ERROR "zorval_test(${name}): ENVIRONMENT takes one variable")
    elseif(extra_count EQUAL 1)
      string(REGEX REPLACE "^([^=]+)=(.*)$" "\\1=set:\\2" modification "${ARG_ENVIRONMENT}")
      set(extra ENVIRONMENT_MODIFICATION "${modification}")
    endif()
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "-*Screens.*"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                 ${extra}
                 LABELS ${labels}
                 TIMEOUT 120)
  else()
    add_test(NAME ${name} COMMAND ${name} "--gtest_filter=-*Screens.*")
    # The limit covers all of a program's cases, where each case alone had
    # two minutes.
    set(environment "QT_QPA_PLATFORM=offscreen" ${ARG_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${environment}"
      LABELS ${labels}
      TIMEOUT 900)
  endif()
endfunction()

# zorval_bench(<name> SOURCES <files>... LINKS <targets>...)
# A Google Benchmark program; built with the project, never run by the tests.
function(zorval_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
endfunction()

# zorval_fuzz(<name> SOURCES <files>... LINKS <targets>...)
# A fuzz target: <files> define LLVMFuzzerTestOneInput (and may define
# LLVMFuzzerInitialize). Its seed inputs live in tests/fuzz/corpus/<name>/ and
# the inputs that once broke it in tests/fuzz/crashes/<name>/.
# In the normal build it becomes a plain program that replays both folders,
# registered as the CTest test fuzz_<name>, so a mended fault stays mended
# without clang. With ZORVAL_FUZZ (clang, scripts/fuzz) it is linked against
# libFuzzer instead and explores from the corpus.
function(zorval_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  set(exe fuzz_${name})
  set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
  set(crashes ${PROJECT_SOURCE_DIR}/tests/fuzz/crashes/${name})
  add_executable(${exe} ${ARG_SOURCES})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${exe} PRIVATE ${ARG_LINKS})
  if(ZORVAL_FUZZ)
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
  else()
    # The replaying driver is compiled once for all the targets.
    if(NOT TARGET zorval_fuzz_replay)
      add_library(zorval_fuzz_replay OBJECT ${PROJECT_SOURCE_DIR}/tests/fuzz/FuzzReplay.cpp)
    endif()
    target_link_libraries(${exe} PRIVATE zorval_fuzz_replay)
    add_test(NAME ${exe} COMMAND ${exe} ${corpus} ${crashes})
    set_tests_properties(${exe} PROPERTIES TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  endif()
endfunction()

# zorval_qt_generators()
# Turns on Qt's code generators (moc, uic, rcc) for exactly the targets that
# need them, once every target is defined: moc for a target with a file that
# declares Q_OBJECT, Q_GADGET or Q_NAMESPACE (a listed file, or the header
# beside a listed source, which is what moc itself looks at), uic for one
# that includes a ui_*.h, rcc for one that lists a .qrc. Run on every target,
# the generators and their empty outputs cost a few seconds for each of some
# hundreds of targets.
function(zorval_qt_generators)
  set(dirs ${PROJECT_SOURCE_DIR})
  set(targets "")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${found})
  endwhile()
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(moc OFF)
    set(uic OFF)
    set(rcc OFF)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE file)
      if(file MATCHES "\\.qrc$")
        set(rcc ON)
        continue()
      endif()
      set(read ${file})
      if(file MATCHES "\\.cpp$")
        string(REGEX REPLACE "\\.cpp$" ".h" header ${file})
        list(APPEND read ${header})
      endif()
      foreach(one IN LISTS read)
        if(NOT EXISTS ${one} OR IS_DIRECTORY ${one})
          continue()
        endif()
        if(NOT moc)
          file(STRINGS ${one} hits REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
          if(hits)
            set(moc ON)
          endif()
        endif()
        if(NOT uic)
          file(STRINGS ${one} hits REGEX "#[ \t]*include[ \t]*[\"<]ui_" LIMIT_COUNT 1)
          if(hits)
            set(uic ON)
          endif()
        endif()
      endforeach()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC ${moc} AUTOUIC ${uic} AUTORCC ${rcc})
  endforeach()
endfunction()

# zorval_unity()
# With ZORVAL_UNITY, every target compiles its sources in unity groups of a
# few each (a third less processor time for a clean build). A source's group
# is its folder's, and a folder of more than ten sources is split by a hash
# of the file's name into a power of two of groups (as few as keep ten or
# fewer a group on average), so adding a file moves no other file while its
# folder stays within the same power of two. Sources compiled alone: those
# with SKIP_UNITY_BUILD_INCLUSION, generated ones, and any file that is not
# .cpp. cmake/UnityCheck.py, run by every build before any target that has
# groups, fails the build when two sources of one group keep the same name
# to themselves, or when one leaves a macro or a `using namespace` to the
# next (see there).
option(ZORVAL_UNITY "Compile each target's sources in unity groups (scripts/test turns it on)" OFF)
function(zorval_unity)
  if(NOT ZORVAL_UNITY)
    return()
  endif()
  set(dirs ${PROJECT_SOURCE_DIR})
  set(targets "")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${found})
  endwhile()
  set(listing "")
  set(grouped_targets "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(folders "")
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<" OR NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE file)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${file} inside)
      get_source_file_property(skip ${file} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
      if(NOT inside OR skip OR NOT EXISTS ${file})
        continue()
      endif()
      cmake_path(GET file PARENT_PATH folder)
      string(MD5 key ${folder})
      list(APPEND folders ${key})
      list(APPEND files_${key} ${file})
      set(folder_${key} ${folder})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(grouped OFF)
    foreach(key IN LISTS folders)
      list(LENGTH files_${key} count)
      set(buckets 1)
      math(EXPR limit "${buckets} * 10")
      while(count GREATER limit)
        math(EXPR buckets "${buckets} * 2")
        math(EXPR limit "${buckets} * 10")
      endwhile()
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${folder_${key}})
      string(MAKE_C_IDENTIFIER "${rel}" tag)
      foreach(file IN LISTS files_${key})
        cmake_path(GET file FILENAME name)
        string(MD5 hash ${name})
        string(SUBSTRING ${hash} 0 6 hash)
        math(EXPR bucket "0x${hash} % ${buckets}")
        set(group "${tag}_${bucket}")
        set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
        string(APPEND listing "${target}\t${group}\t${file}\n")
      endforeach()
      unset(files_${key})
      set(grouped ON)
    endforeach()
    if(grouped)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
      # GCC takes a source included into the group's unit for a header, and
      # a test's class deriving from its file's own fixture (in an anonymous
      # namespace) for one that breaks the one-definition rule.
      target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
      list(APPEND grouped_targets ${target})
    endif()
  endforeach()
  set(groups_file ${CMAKE_BINARY_DIR}/unity_groups.txt)
  file(CONFIGURE OUTPUT ${groups_file} CONTENT "${listing}")
  # The headers say what a `using namespace` brings in.
  set(headers "")
  foreach(top platform tolvlib tolvSecureServ jyxComponent knobed tickpanes tolvPlotvane rv7pack Source tests bench)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${top}/*.h)
    list(APPEND headers ${found})
  endforeach()
  string(REGEX MATCHALL "[^\t\n]+\\.cpp" grouped_files "${listing}")
  list(REMOVE_DUPLICATES grouped_files)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/unity_check.stamp
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/UnityCheck.py ${groups_file}
            ${CMAKE_BINARY_DIR}/unity_check.stamp ${PROJECT_SOURCE_DIR}
    DEPENDS ${groups_file} ${grouped_files} ${headers} ${PROJECT_SOURCE_DIR}/cmake/UnityCheck.py
    COMMENT "Checking that the sources of each unity group keep their own names apart"
    VERBATIM)
  add_custom_target(unity_check ALL DEPENDS ${CMAKE_BINARY_DIR}/unity_check.stamp)
  foreach(target IN LISTS grouped_targets)
    add_dependencies(${target} unity_check)
  endforeach()
endfunction()
