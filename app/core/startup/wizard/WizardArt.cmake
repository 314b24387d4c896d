# The scheme edit wizard's pictures, under ":/Client/TqSmartCamClient/": the
# step icons (orange when selected), the steps' number badges (the last
# normal badge keeps the spelling the wizard asks for) and the tool step's
# copy and delete buttons.
# In: client_manifest, client_svgs (appended to). Rendered with the icons.
set(wizard_art ${CMAKE_CURRENT_SOURCE_DIR}/wizard)
foreach(step camera:ic_cameraparameters base_image:ic_datummap tools:ic_toolapplication
             output:ic_outputconfiguration)
  string(REPLACE ":" ";" parts ${step})
  list(GET parts 0 svg)
  list(GET parts 1 png)
  list(APPEND client_svgs ${wizard_art}/step_${svg}.svg)
  string(APPEND client_manifest "${wizard_art}/step_${svg}.svg ${png}_sel.png #F76900 40\n")
  string(APPEND client_manifest "${wizard_art}/step_${svg}.svg ${png}_normal.png #C8CBD0 40\n")
endforeach()
foreach(n 1 2 3 4)
  set(normal ${n}_normal)
  if(n EQUAL 4)
    set(normal 4_nomal)
  endif()
  list(APPEND client_svgs ${wizard_art}/badge_${n}.svg)
  string(APPEND client_manifest "${wizard_art}/badge_${n}.svg ${n}_click.png #F76900 20\n")
  string(APPEND client_manifest "${wizard_art}/badge_${n}.svg ${normal}.png #5C616E 20\n")
endforeach()
list(APPEND client_svgs ${wizard_art}/tool_copy.svg ${wizard_art}/tool_delete.svg)
string(APPEND client_manifest "${wizard_art}/tool_copy.svg icon_tool_copy.png #E1E1E1 32\n")
string(APPEND client_manifest "${wizard_art}/tool_copy.svg icon_tool_copy_dis.png #5C616E 32\n")
string(APPEND client_manifest "${wizard_art}/tool_delete.svg ic_delete_normal.png #E1E1E1 32\n")
string(APPEND client_manifest "${wizard_art}/tool_delete.svg ic_delete_disable.png #5C616E 32\n")
# The pressed look, for the calibration-point table.
string(APPEND client_manifest "${wizard_art}/tool_delete.svg ic_delete_click.png #F76900 32\n")
