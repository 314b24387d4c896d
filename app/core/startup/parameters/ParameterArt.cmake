# The parameter editors' pictures, rendered like the main window's icons:
# the two-handle slider's step buttons under ":/Client/ParameterWidget/"
# ("ic_slider_add", "ic_slider_reduce" with "_hov", "_sel", "_dis"), the
# test-run icons "btn_play" and "btn_stop", the panel's fold button
# "ic_fold_down"/"ic_fold_up", a script variable row's fold button
# "icon_arrow_ringht"/"icon_arrow_down", and the focus hint's notice
# button and tool-tip picture under ":/Client/TqSmartCamClient/"; the test-run
# buttons' "btn_test_run" and "btn_stop_run" (with "_sel"); the expression
# dialog's "btn_popup_add_normal". The tool dialogs'
# popup close mark "icon_popup_close" is the login window's (app/connection).
# Out: parameter_pictures_qrc/_pngs and parameter_hints_qrc/_pngs.
set(parameter_art ${CMAKE_CURRENT_SOURCE_DIR}/parameters)
set(parameter_manifest "")
foreach(step add reduce)
  foreach(state "=#D5D8DD" "_hov=#FFFFFF" "_sel=#ED7A13" "_dis=#666A73")
    string(REPLACE "=" ";" pair "${state}")
    list(GET pair 0 suffix)
    list(GET pair 1 colour)
    string(APPEND parameter_manifest "${parameter_art}/slider_${step}.svg ic_slider_${step}${suffix}.png ${colour} 24\n")
  endforeach()
endforeach()
string(APPEND parameter_manifest "${parameter_art}/play.svg btn_play.png #ED7A13 32\n")
string(APPEND parameter_manifest "${parameter_art}/stop.svg btn_stop.png #ED7A13 32\n")
# The test-run buttons of the tool edit dialog and the position correction.
string(APPEND parameter_manifest "${parameter_art}/play.svg btn_test_run.png #D5D8DD 24
${parameter_art}/play.svg btn_test_run_sel.png #ED7A13 24
${parameter_art}/stop.svg btn_stop_run.png #D5D8DD 24
${parameter_art}/stop.svg btn_stop_run_sel.png #ED7A13 24\n")
# The expression dialog's "Add Variable".
string(APPEND parameter_manifest "${parameter_art}/slider_add.svg btn_popup_add_normal.png #ED7A13 24\n")
# The panel's fold button beside "Extend Parameter".
string(APPEND parameter_manifest "${parameter_art}/fold_down.svg ic_fold_down.png #ED7A13 16\n")
string(APPEND parameter_manifest "${parameter_art}/fold_up.svg ic_fold_up.png #ED7A13 16\n")
# A script variable row's fold button: folded, unfolded.
string(APPEND parameter_manifest "${parameter_art}/arrow_right.svg icon_arrow_ringht.png #A8AEB8 16\n")
string(APPEND parameter_manifest "${parameter_art}/fold_down.svg icon_arrow_down.png #A8AEB8 16\n")
lotqr_rendered_pictures(parameter_pictures PREFIX /Client/ParameterWidget MANIFEST "${parameter_manifest}"
  DEPENDS ${parameter_art}/slider_add.svg ${parameter_art}/slider_reduce.svg ${parameter_art}/play.svg
          ${parameter_art}/stop.svg ${parameter_art}/fold_down.svg ${parameter_art}/fold_up.svg
          ${parameter_art}/arrow_right.svg
  COMMENT "Rendering the parameter editors' pictures")

set(hint_manifest "${parameter_art}/notice.svg icon_notice_normal.png #D5D8DD 48
${parameter_art}/notice.svg icon_notice_click.png #ED7A13 48
${parameter_art}/focus_hint.svg picture_jiaoju.png #E6E6E6 194x138
")
lotqr_rendered_pictures(parameter_hints PREFIX /Client/TqSmartCamClient MANIFEST "${hint_manifest}"
  DEPENDS ${parameter_art}/notice.svg ${parameter_art}/focus_hint.svg COMMENT "Rendering the focus hint's pictures")
