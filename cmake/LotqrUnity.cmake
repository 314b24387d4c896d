# Unity builds: each target compiles its sources in batches of eight, one
# translation unit per batch, so the Qt and standard headers every source
# pulls in are parsed once per batch instead of once per file. This roughly
# halves a clean build's CPU time. A precompiled Qt and test-framework header
# shared by the test programs saved about one second of a batch's eight on
# top, but gcc drops it for any definition that differs and ccache does not
# reuse such compiles, so it is not used. A batch shares one file scope, so names at file scope
# (anonymous namespaces, statics, macros) must be unique within a target; a
# file that clashes by design is left out of its batch with
#   set_source_files_properties(x.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# A batch also hides an include a source forgot when a neighbour made it:
# lotqr_check_headers (below) compiles every public header on its own, and
# -DLOTQR_UNITY=OFF builds file by file as before.
option(LOTQR_UNITY "Compile each target's sources in unity batches" ON)
set(CMAKE_UNITY_BUILD ${LOTQR_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

# The targets defined in DIR and below it.
function(lotqr_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    lotqr_targets_below(${child} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once all targets exist. lotqr_check_headers compiles every header
# under an include/ folder of the project on its own, one translation unit
# each, with the include paths and definitions of the libraries (not the
# modules) defined beside the folder, so a header that leans on what its
# users happened to include before fails here. The top include/ folder of cross-deliverable
# interfaces is checked with Qt alone. Not part of the default build:
# scripts/test builds it.
function(lotqr_check_headers_finish)
  lotqr_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(dirs)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    # A module is loaded, never included from; the test plugins beside a
    # library would lend its headers their clashing definitions.
    if(type MATCHES "LIBRARY$" AND NOT type STREQUAL "MODULE_LIBRARY" AND IS_DIRECTORY ${dir}/include)
      string(MAKE_C_IDENTIFIER ${dir} key)
      list(APPEND dirs ${dir})
      list(APPEND owners_${key} ${target})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  add_custom_target(lotqr_check_headers)
  foreach(dir IN LISTS dirs)
    string(MAKE_C_IDENTIFIER ${dir} key)
    list(GET owners_${key} 0 first)
    lotqr_check_headers_of(${first}_header_check ${dir}/include OWNERS ${owners_${key}})
    add_dependencies(lotqr_check_headers ${first}_header_check)
  endforeach()
  lotqr_check_headers_of(interfaces_header_check ${PROJECT_SOURCE_DIR}/include LIBS Qt5::Widgets Qt5::Network)
  add_dependencies(lotqr_check_headers interfaces_header_check)
endfunction()

# lotqr_check_headers_of(name include_dir [OWNERS targets...] [LIBS ...])
function(lotqr_check_headers_of name include_dir)
  cmake_parse_arguments(C "" "" "OWNERS;LIBS" ${ARGN})
  file(GLOB_RECURSE headers RELATIVE ${include_dir} ${include_dir}/*.h)
  list(SORT headers)
  set(units)
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER ${header} stem)
    set(tu ${CMAKE_BINARY_DIR}/header_check/${name}/${stem}.cpp)
    file(CONFIGURE OUTPUT ${tu} CONTENT "#include \"${header}\"\n")
    list(APPEND units ${tu})
  endforeach()
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${units})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  # Only whether the header compiles counts: no optimiser, no debug information.
  target_compile_options(${name} PRIVATE -O0 -g0)
  target_include_directories(${name} PRIVATE ${include_dir})
  target_link_libraries(${name} PRIVATE ${C_LIBS})
  foreach(owner IN LISTS C_OWNERS)
    get_target_property(type ${owner} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_link_libraries(${name} PRIVATE ${owner})
    else()
      # As the owner's own sources see the header, private paths included.
      target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${owner},INCLUDE_DIRECTORIES>)
      target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${owner},COMPILE_DEFINITIONS>)
    endif()
  endforeach()
endfunction()

# Called once all targets exist. AUTOMOC runs a scan and compiles a
# mocs_compilation unit for every target it is on, about two seconds of a
# core each, also where nothing needs moc (most test programs). It is kept
# only on targets whose sources, or the headers beside them with the same
# base name (the files AUTOMOC itself scans), use a moc macro or include a
# moc output; a target that loses it by mistake fails to link at once.
function(lotqr_automoc_where_needed)
  lotqr_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(moc_words "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|#include [\"<](moc_[^\">]*|[^\">]*[.]moc)[\">]")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(needed OFF)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<") # a generator expression: not known here
        set(needed ON)
        break()
      endif()
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
      if(NOT EXISTS ${path})
        set(needed ON) # generated: not known yet
        break()
      endif()
      get_filename_component(stem ${path} NAME_WE)
      get_filename_component(folder ${path} DIRECTORY)
      set(candidates ${path})
      foreach(suffix .h .hh .hpp .hxx _p.h)
        if(EXISTS ${folder}/${stem}${suffix})
          list(APPEND candidates ${folder}/${stem}${suffix})
        endif()
      endforeach()
      foreach(file IN LISTS candidates)
        file(STRINGS ${file} hits REGEX "${moc_words}" LIMIT_COUNT 1)
        if(hits)
          set(needed ON)
          break()
        endif()
      endforeach()
      if(needed)
        break()
      endif()
    endforeach()
    if(NOT needed)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()
