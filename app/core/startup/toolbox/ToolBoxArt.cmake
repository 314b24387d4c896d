# The tool box's pictures, rendered like the main window's icons into
# resources under ":/Client/ToolBox/". Per tool kind (one line drawing in
# kinds/<kind>.svg, 64 x 64, stroked in currentColor): the add-tool icon
# "popup_ic_", its dark form "popup_ic_black_" for the result display's light
# rows, the description pictures "picture_" and "en_picture_", the
# card icon "toolbar_popovers_ic_" and the card background "popup_ic_<kind>_bg".
# Then the feature groups' pictures, the description pane's default picture
# and the feature page's back arrow.
# Out: toolbox_pictures_qrc, toolbox_pictures_pngs (lotqr_rendered_pictures).
set(toolbox_kinds blobcount edgefind intensitymeasure coderecog ocr anomalydetect colorrecognition colormatch colorarea patternmatch matchcalib
  ifmodule conditionjudge logicjudge combinationjudge calculator script)
set(toolbox_features presence position measure identify appearance)
set(toolbox_art ${CMAKE_CURRENT_SOURCE_DIR}/toolbox)
set(toolbox_gen ${CMAKE_CURRENT_BINARY_DIR}/toolbox_svg)

set(toolbox_manifest "")
set(toolbox_generated "")
set(toolbox_sources ${toolbox_art}/picture.svg.in ${toolbox_art}/card_bg.svg.in
  ${toolbox_art}/toolDescription.svg ${toolbox_art}/icon_back.svg)
macro(toolbox_picture svg png colour size)
  string(APPEND toolbox_manifest "${svg} ${png} ${colour} ${size}\n")
endmacro()

foreach(kind IN LISTS toolbox_kinds)
  set(kind_svg ${toolbox_art}/kinds/${kind}.svg)
  list(APPEND toolbox_sources ${kind_svg})
  # The drawing without its <svg> element, in a group carrying the same stroke.
  file(READ ${kind_svg} body)
  string(REGEX REPLACE "^[ \n]*<svg[^>]*>(.*)</svg>[ \n]*$" "\\1" inner "${body}")
  set(KIND_BODY "<g fill=\"none\" stroke=\"currentColor\" stroke-width=\"3\" stroke-linecap=\"round\" stroke-linejoin=\"round\">${inner}</g>")
  configure_file(${toolbox_art}/picture.svg.in ${toolbox_gen}/picture_${kind}.svg @ONLY)
  configure_file(${toolbox_art}/card_bg.svg.in ${toolbox_gen}/card_bg_${kind}.svg @ONLY)
  list(APPEND toolbox_generated ${toolbox_gen}/picture_${kind}.svg ${toolbox_gen}/card_bg_${kind}.svg)
  toolbox_picture(${kind_svg} popup_ic_${kind}.png "#E6E6E6" 64)
  toolbox_picture(${kind_svg} popup_ic_black_${kind}.png "#3C3C3C" 64)
  toolbox_picture(${kind_svg} toolbar_popovers_ic_${kind}.png "#FFFFFF" 72)
  toolbox_picture(${toolbox_gen}/card_bg_${kind}.svg popup_ic_${kind}_bg.png "#FFFFFF" 220x202)
  toolbox_picture(${toolbox_gen}/picture_${kind}.svg picture_${kind}.png "#F76900" 240x170)
  toolbox_picture(${toolbox_gen}/picture_${kind}.svg en_picture_${kind}.png "#F76900" 240x170)
endforeach()
foreach(feature IN LISTS toolbox_features)
  list(APPEND toolbox_sources ${toolbox_art}/features/${feature}.svg)
  toolbox_picture(${toolbox_art}/features/${feature}.svg feature_${feature}.png "#FFFFFF" 100)
endforeach()
toolbox_picture(${toolbox_art}/toolDescription.svg toolDescription.png "#FFFFFF" 160x120)
toolbox_picture(${toolbox_art}/icon_back.svg icon_back.png "#E6E6E6" 28)
# The kind drawings are read here, at configure time.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${toolbox_sources})

lotqr_rendered_pictures(toolbox_pictures PREFIX /Client/ToolBox MANIFEST "${toolbox_manifest}"
  DEPENDS ${toolbox_sources} ${toolbox_generated} COMMENT "Rendering the tool box's pictures")
