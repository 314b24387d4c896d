# Fuzz targets of the parsers of outside input (fuzz/). With -DLOTQR_FUZZ=ON
# and clang (scripts/fuzz makes such a build in build-fuzz/) every library is
# compiled with the fuzzer's coverage hooks, AddressSanitizer and
# UndefinedBehaviorSanitizer, so a target finds faults in whatever its parser
# calls, and each target is a libFuzzer program in <build>/fuzz/. Otherwise
# each target is linked with a replay main that feeds it the files and
# folders named on its command line, and ctest replays its seed corpus
# (Fuzz.<target>): the targets always compile, and an input that once failed
# keeps being checked by the ordinary build. Only scripts/fuzz fuzzes.
option(LOTQR_FUZZ "Build the fuzz targets with libFuzzer (clang)" OFF)

if(LOTQR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LOTQR_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # -O1: a third less compile time than -O2 at much the same speed under the
  # sanitizers; assertions stay on, they are checks the fuzzer can trip.
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1")
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1")
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# lotqr_fuzz_target(name SOURCES ... [INCLUDES ...] [LIBS ...] [DICT file] [NETWORK])
# The seed corpus is corpus/<name without _fuzz>/ beside the target's
# CMakeLists.txt; the dictionary of the format's keywords is DICT, else
# <name without _fuzz>.dict there when it exists. NETWORK: the target opens
# sockets, so its replay runs in a private network namespace. Every target is
# listed in <build>/fuzz/targets.txt (name, corpus, dictionary), which
# scripts/fuzz reads, and built by lotqr_fuzz_targets.
function(lotqr_fuzz_target name)
  cmake_parse_arguments(F "NETWORK" "DICT" "SOURCES;INCLUDES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_include_directories(${name} PRIVATE ${F_INCLUDES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  if(LOTQR_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
  endif()
  string(REGEX REPLACE "_fuzz$" "" stem ${name})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${stem})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "fuzz target ${name} has no seed corpus in ${corpus}")
  endif()
  if(NOT LOTQR_FUZZ)
    add_test(NAME Fuzz.${stem} COMMAND ${name} ${corpus})
    set_tests_properties(Fuzz.${stem} PROPERTIES TIMEOUT 120)
    if(F_NETWORK)
      set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${LOTQR_NETNS_EXEC})
    endif()
  endif()
  set(dictionary -)
  if(F_DICT)
    get_filename_component(dictionary ${F_DICT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  elseif(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.dict)
    set(dictionary ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.dict)
  endif()
  set_property(GLOBAL APPEND PROPERTY LOTQR_FUZZ_TARGETS ${name})
  set_property(GLOBAL APPEND PROPERTY LOTQR_FUZZ_MANIFEST "${name} ${corpus} ${dictionary}")
endfunction()

# Called once all targets exist: the manifest and the target that builds them all.
function(lotqr_fuzz_finish)
  get_property(targets GLOBAL PROPERTY LOTQR_FUZZ_TARGETS)
  get_property(lines GLOBAL PROPERTY LOTQR_FUZZ_MANIFEST)
  list(JOIN lines "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/targets.txt "${text}\n")
  add_custom_target(lotqr_fuzz_targets DEPENDS ${targets})
endfunction()
