# lotqr_rendered_pictures(<name> PREFIX <resource prefix> MANIFEST <text> DEPENDS <svg>...
#                         COMMENT <text> [BINARY_DIR <dir>])
# Renders the pictures the manifest lists (lines "<svg> <png> <#colour> <N|WxH>",
# see tools/IconRenderer.cpp) at build time into <binary dir>/<name>/ and writes
# <name>.qrc with each under PREFIX. Sets <name>_qrc and <name>_pngs.
function(lotqr_rendered_pictures name)
  cmake_parse_arguments(P "" "PREFIX;MANIFEST;COMMENT;BINARY_DIR" "DEPENDS" ${ARGN})
  if(NOT P_BINARY_DIR)
    set(P_BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(dir ${P_BINARY_DIR}/${name})
  set(manifest ${P_BINARY_DIR}/${name}.manifest)
  set(qrc_file ${P_BINARY_DIR}/${name}.qrc)
  set(qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"${P_PREFIX}\">\n")
  set(pngs "")
  string(REPLACE "\n" ";" lines "${P_MANIFEST}")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 1 png)
    string(APPEND qrc "    <file alias=\"${png}\">${name}/${png}</file>\n")
    list(APPEND pngs ${dir}/${png})
  endforeach()
  string(APPEND qrc "  </qresource>\n</RCC>\n")
  # Written only when changed, so that a configure run renders nothing again.
  file(CONFIGURE OUTPUT ${manifest} CONTENT "${P_MANIFEST}" @ONLY)
  file(CONFIGURE OUTPUT ${qrc_file} CONTENT "${qrc}" @ONLY)
  add_custom_command(OUTPUT ${pngs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:lotqr_icon_renderer> ${manifest} ${dir}
    DEPENDS lotqr_icon_renderer ${P_DEPENDS} ${manifest}
    COMMENT "${P_COMMENT}")
  set(${name}_qrc ${qrc_file} PARENT_SCOPE)
  set(${name}_pngs ${pngs} PARENT_SCOPE)
endfunction()
