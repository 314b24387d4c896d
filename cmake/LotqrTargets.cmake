# Where things land and how targets are declared. The build's bin/ folder is
# the application directory: the program, its shared libraries, Qt plugins in
# bin/plugins, interface-factory plugins in bin/Plugins, resources in bin/rcc,
# translations in bin/translation. Tests go to tests/ so they stay out of it.
set(LOTQR_APP_DIR ${CMAKE_BINARY_DIR}/bin)
set(LOTQR_QT_PLUGIN_DIR ${LOTQR_APP_DIR}/plugins)
set(LOTQR_FACTORY_PLUGIN_DIR ${LOTQR_APP_DIR}/Plugins)
set(LOTQR_TEST_DIR ${CMAKE_BINARY_DIR}/tests)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${LOTQR_APP_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${LOTQR_APP_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
# One list serves programs in bin/, plugins one level below and tests beside bin/.
set(CMAKE_BUILD_RPATH "\$ORIGIN;\$ORIGIN/..;\$ORIGIN/../bin")
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

include(GoogleTest)

set(LOTQR_NETNS_EXEC ${CMAKE_SOURCE_DIR}/scripts/netns-exec)

# Adds DIR itself when it has a CMakeLists.txt, else each child folder that has one.
function(lotqr_add_subdirectories dir)
  set(abs ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(EXISTS ${abs}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${abs} ${abs}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${abs}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# A Qt plugin the main program loads by base name from bin/plugins.
function(lotqr_qt_plugin target)
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${LOTQR_QT_PLUGIN_DIR})
endfunction()

# A plugin of the interface factory: bin/Plugins/<Name>.so, no "lib" prefix.
function(lotqr_factory_plugin target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${LOTQR_FACTORY_PLUGIN_DIR} PREFIX "")
endfunction()

# lotqr_test(name SOURCES ... [LIBS ...] [GUI] [NETWORK] [TIMEOUT s] [APART filter])
# GoogleTest executable registered with ctest twice: case by case (label
# "case", TIMEOUT each), which plain ctest runs, and as one test running the
# whole program (label "program"), which scripts/test runs: a process and a
# namespace per case cost a clean run on two cores more than its cases do.
# A case that crashes the whole program is named, and the cases after it
# still run (scripts/test-program).
# APART names, as a GoogleTest filter ("*" for all), the cases that need a
# process of their own: the whole program leaves them out, and they are
# registered case by case with the label "apart", which scripts/test runs too.
# GUI gives it a QApplication (offscreen), otherwise a QCoreApplication.
# NETWORK runs each case, or the whole program, in a private network
# namespace of its own with only loopback up, so tests that bind fixed ports
# or broadcast never meet another program or the host.
function(lotqr_test name)
  cmake_parse_arguments(T "GUI;NETWORK" "TIMEOUT;APART" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LOTQR_TEST_DIR})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE lotqr_gtest_gui_main)
  else()
    target_link_libraries(${name} PRIVATE lotqr_gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} lotqr_test_support GTest::gmock GTest::gtest)
  # A test's own code runs once per case: -Og compiles it in about 40 % less
  # time than -O2 and keeps it debuggable. The libraries it links keep -O2.
  target_compile_options(${name} PRIVATE -Og)
  if(T_NETWORK)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${LOTQR_NETNS_EXEC})
  endif()
  # Compiled in rather than passed through ctest's environment: the test
  # main exports them, so a test binary run by hand behaves the same.
  target_compile_definitions(${name} PRIVATE
    LOTQR_TEST_APP_DIR="${LOTQR_APP_DIR}" LOTQR_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(T_APART)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_FILTER ${T_APART}
      PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS apart)
  endif()
  if(T_APART STREQUAL "*")
    return()
  endif()
  set(together "")
  if(T_APART)
    set(together TEST_FILTER -${T_APART})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    ${together}
    PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS case)
  set(program_filter "")
  if(T_APART)
    set(program_filter --gtest_filter=-${T_APART})
  endif()
  # Run through test-program, which names a case that crashes the process
  # and runs the cases after it (the namespace, for NETWORK, is put first).
  set(runner ${PROJECT_SOURCE_DIR}/scripts/test-program)
  if(T_NETWORK)
    set(runner ${LOTQR_NETNS_EXEC} ${runner})
  endif()
  add_test(NAME ${name} COMMAND ${runner} $<TARGET_FILE:${name}> ${program_filter})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${LOTQR_PROGRAM_TIMEOUT} LABELS program)
  set_property(GLOBAL APPEND PROPERTY LOTQR_TEST_PROGRAMS ${name})
endfunction()

# A whole test program's limit: its cases one after another, on a loaded machine.
set(LOTQR_PROGRAM_TIMEOUT 1200)

# Called once all tests exist: plain ctest leaves the whole programs out (it
# runs their cases), unless LOTQR_TEST_PROGRAMS is set in its environment, as
# scripts/test sets it together with -LE case.
function(lotqr_test_programs_finish)
  get_property(programs GLOBAL PROPERTY LOTQR_TEST_PROGRAMS)
  list(JOIN programs " " names)
  file(WRITE ${CMAKE_BINARY_DIR}/CTestCustom.cmake
    "if(NOT DEFINED ENV{LOTQR_TEST_PROGRAMS})\n  list(APPEND CTEST_CUSTOM_TESTS_IGNORE ${names})\nendif()\n")
endfunction()

# lotqr_sanitized(target): compiles and links TARGET under AddressSanitizer
# and UndefinedBehaviorSanitizer, stopping at the first fault. -O1: a third
# less compile time than -O2 at much the same speed under the sanitizers.
function(lotqr_sanitized target)
  target_compile_options(${target} PRIVATE
    -O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(${target} PRIVATE -fsanitize=address,undefined)
endfunction()

# lotqr_thread_test_pair(prefix SOURCES ... [INCLUDES ...] [LIBS ...]): a
# library's thread tests, running no Qt code, built twice with GoogleTest's
# own main: <prefix>_asan_tests under AddressSanitizer and
# UndefinedBehaviorSanitizer with the leak check, <prefix>_tsan_tests under
# ThreadSanitizer.
function(lotqr_thread_test_pair prefix)
  cmake_parse_arguments(T "" "" "SOURCES;INCLUDES;LIBS" ${ARGN})
  foreach(kind asan tsan)
    set(target ${prefix}_${kind}_tests)
    add_executable(${target} ${T_SOURCES})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LOTQR_TEST_DIR})
    target_include_directories(${target} PRIVATE ${T_INCLUDES})
    target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 180)
  endforeach()
  lotqr_sanitized(${prefix}_asan_tests)
  set_tests_properties(${prefix}_asan_tests PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
  target_compile_options(${prefix}_tsan_tests PRIVATE -O1 -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(${prefix}_tsan_tests PRIVATE -fsanitize=thread)
  set_tests_properties(${prefix}_tsan_tests PROPERTIES
    ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")
endfunction()

# lotqr_unique_resource_paths(file.qrc...): stops the configure when two
# entries give one resource path. rcc only warns (once per input file) and
# keeps both, and which one the program is shown depends on its hash order.
# Reads one <qresource> or <file> element a line, as our .qrc files are written.
function(lotqr_unique_resource_paths)
  set(paths "")
  set(origins "")
  foreach(qrc IN LISTS ARGN)
    file(STRINGS ${qrc} lines)
    set(prefix "")
    foreach(line IN LISTS lines)
      if(line MATCHES "<qresource([^>]*)>")
        set(prefix "")
        if(CMAKE_MATCH_1 MATCHES "prefix=\"([^\"]*)\"")
          set(prefix "${CMAKE_MATCH_1}")
        endif()
        continue()
      endif()
      if(NOT line MATCHES "<file([^>]*)>([^<]+)</file>")
        continue()
      endif()
      set(path "${prefix}/${CMAKE_MATCH_2}")
      if(CMAKE_MATCH_1 MATCHES "alias=\"([^\"]+)\"")
        set(path "${prefix}/${CMAKE_MATCH_1}")
      endif()
      string(REGEX REPLACE "/+" "/" path "${path}")
      list(FIND paths "${path}" at)
      if(at GREATER -1)
        list(GET origins ${at} first)
        message(FATAL_ERROR "resource :${path} is given twice: in ${first} and in ${qrc}")
      endif()
      list(APPEND paths "${path}")
      list(APPEND origins "${qrc}")
    endforeach()
  endforeach()
endfunction()

# lotqr_binary_rcc(target QRC file.qrc OUTPUT name.rcc [DEPENDS files...])
# Builds an external binary resource into bin/rcc/, registered at run time.
function(lotqr_binary_rcc target)
  cmake_parse_arguments(R "" "OUTPUT" "QRC;DEPENDS" ${ARGN})
  lotqr_unique_resource_paths(${R_QRC})
  set(out ${LOTQR_APP_DIR}/rcc/${R_OUTPUT})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LOTQR_APP_DIR}/rcc
    COMMAND Qt5::rcc -binary ${R_QRC} -o ${out}
    DEPENDS ${R_QRC} ${R_DEPENDS}
    COMMENT "Building rcc/${R_OUTPUT}")
  add_custom_target(${target} ALL DEPENDS ${out})
endfunction()

# lotqr_client_image(SVG PNG COLOUR SIZE): a subsystem's image in the main
# program's resource file: SVG (its "currentColor" drawn in COLOUR) rendered
# at SIZE x SIZE pixels as :/Client/TqSmartCamClient/PNG. Any folder may
# register images: app/core/startup builds rcc/Client.rcc once all are configured.
function(lotqr_client_image svg png colour size)
  get_filename_component(svg ${svg} ABSOLUTE)
  set_property(GLOBAL APPEND PROPERTY LOTQR_CLIENT_IMAGES "${svg}|${png}|${colour}|${size}")
endfunction()

# lotqr_client_image_states(SVG STEM SIZE "state=#colour" ...): one image
# per button state, named STEM_state.png.
function(lotqr_client_image_states svg stem size)
  foreach(state_colour IN LISTS ARGN)
    string(REPLACE "=" ";" pair "${state_colour}")
    list(GET pair 0 state)
    list(GET pair 1 colour)
    lotqr_client_image(${svg} ${stem}_${state}.png ${colour} ${size})
  endforeach()
endfunction()

# lotqr_client_pictures(NAME PREFIX MANIFEST): pictures of a subsystem under
# a resource folder of its own (PREFIX, e.g. /Client/MultiCamera) in the main
# program's resource file. MANIFEST lines are "<svg> <png> <#colour> <N|WxH>",
# the SVG paths absolute; the target NAME renders them.
function(lotqr_client_pictures name prefix manifest)
  set(svgs "")
  string(REPLACE "\n" ";" lines "${manifest}")
  foreach(line IN LISTS lines)
    if(NOT line STREQUAL "")
      string(REPLACE " " ";" fields "${line}")
      list(GET fields 0 svg)
      list(APPEND svgs ${svg})
    endif()
  endforeach()
  lotqr_rendered_pictures(${name} PREFIX ${prefix} MANIFEST "${manifest}" DEPENDS ${svgs}
    COMMENT "Rendering the pictures of ${prefix}")
  add_custom_target(${name} DEPENDS ${${name}_pngs})
  set_property(GLOBAL APPEND PROPERTY LOTQR_CLIENT_PICTURE_QRCS ${${name}_qrc})
  set_property(GLOBAL APPEND PROPERTY LOTQR_CLIENT_PICTURE_PNGS ${${name}_pngs})
  set_property(GLOBAL APPEND PROPERTY LOTQR_CLIENT_PICTURE_TARGETS ${name})
endfunction()

# A benchmark under bench/: built always, never run by ctest.
function(lotqr_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET benchmark::benchmark)
    message(STATUS "Google Benchmark missing: ${name} not built")
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
