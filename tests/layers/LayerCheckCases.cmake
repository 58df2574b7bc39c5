# Runs the layer check over small trees of two files each and holds it to the
# table of links: every case writes <file> including <include> (quoted, or as
# written when it is in angle brackets) and the file it names into a fresh
# tree, and expects the check to pass it or refuse it by name.
#
#   cmake -DCHECK=<LayerCheck.cmake> -DWORK=<scratch folder> -P LayerCheckCases.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "LayerCheckCases: CHECK and WORK must be set")
endif()

# file | include | passes or refused
set(cases
  "tickpanes/TFrame.h|tolvSecureServ/TSecureLink.h|refused"
  "tickpanes/TFrame.cpp|knobed/TKnob.h|refused"
  "tickpanes/TFrame.ui|knobed/TKnob.h|refused"
  "tickpanes/TFrame.h|tolvPlotvane/TChart.h|refused"
  "tickpanes/TFrame.h|tolvlib/tolvlib.h|passes"
  "tickpanes/TFrame.ui|jyxComponent/TColorEdit.h|passes"
  "tickpanes/TFrame.h|platform/widgets/TBox.h|passes"
  "tolvlib/TLink.h|tolvSecureServ/TSecureLink.h|refused"
  "tolvlib/TLink.h|jyxComponent/TColorEdit.h|refused"
  "tolvlib/TLink.h|platform/IniFile.h|passes"
  "tolvSecureServ/TSecureLink.h|tolvlib/TLink.h|passes"
  "tolvSecureServ/TSecureLink.h|jyxComponent/TColorEdit.h|refused"
  "jyxComponent/TColorEdit.h|knobed/TKnob.h|refused"
  "jyxComponent/TColorEdit.h|tolvlib/TLink.h|refused"
  "knobed/TKnob.h|jyxComponent/TColorEdit.h|refused"
  "tolvPlotvane/TChart.h|tolvSecureServ/TSecureLink.h|passes"
  "tolvPlotvane/TChart.h|jyxComponent/TColorEdit.h|passes"
  "tolvPlotvane/TChart.h|tickpanes/TFrame.h|refused"
  "tolvPlotvane/TChart.h|knobed/TKnob.h|refused"
  "rv7pack/TPack.h|tolvSecureServ/TSecureLink.h|passes"
  "rv7pack/TPack.h|jyxComponent/TColorEdit.h|refused"
  "rv7pack/TPack.h|Source/Core/Records/TOrder.h|passes"
  "rv7pack/TPack.h|Source/Orders/TOrderLoader.h|refused"
  "rv7pack/TPack.h|Source/WorkModes/TMode.h|refused"
  "rv7pack/TPack.h|tickpanes/TFrame.h|refused"
  "platform/IniFile.h|platform/widgets/TBox.h|refused"
  "platform/widgets/TBox.h|tolvlib/TLink.h|refused"
  "Source/Core/TRecord.h|tickpanes/TFrame.h|refused"
  "Source/Core/TRecord.h|rv7pack/TPack.h|refused"
  "Source/Core/Records/TOrder.h|Source/Links/TLink.h|refused"
  "Source/Links/TLink.h|Source/Core/Records/TOrder.h|passes"
  "Source/Orders/TAction.h|Source/WorkModes/TMode.h|refused"
  "Source/WorkModes/TMode.h|Source/Orders/TAction.h|passes"
  "Source/WorkModes/TMode.h|Source/Views/TView.h|refused"
  "Source/Views/TView.h|Source/WorkModes/TMode.h|passes"
  "Source/App/TApp.h|knobed/TKnob.h|passes"
  "Source/App/TApp.h|Source/Views/TView.h|passes"
  "Source/Views/TView.h|Source/App/TApp.h|refused"
  "Source/Views/TView.h|<Source/App/TApp.h>|refused"
  "Source/Views/TView.cpp|Source/Views/Orders/TEntry.h|passes"
  "Source/rv7.cpp|Source/App/TApp.h|passes"
  "Source/Links/TLink.h|<Source/Orders/TAction.h>|refused"
  "Source/Links/TLink.h|<Source/Core/Records/TOrder.h>|passes"
  "tolvlib/TLink.h|../Source/Links/orderITS.h|refused"
  "tolvlib/TLink.h|<Source/Links/orderITS.h>|refused"
  "tolvlib/TLink.h|../tolvlib/TOther.h|refused"
  "tolvlib/TLink.h|TOther.h|passes"
  "tolvlib/TLink.h|tests/support/Fake.h|refused"
  "Source/WorkModes/TMode.h|Source/WorkModes/DataModel/TModel.h|passes"
  "Source/WorkModes/DataModel/TModel.h|Source/WorkModes/TMode.h|passes"
  "Source/WorkModes/DataModel/TModel.h|Source/Views/TView.h|refused"
  "Source/Core/Config/TConfig.h|tickpanes/TFrame.h|refused"
  "Source/Core/Config/TConfig.h|platform/widgets/TBox.h|refused"
  "Source/Core/Text/TText.h|Source/Core/Prices/TPrice.h|refused"
  "Source/Core/Text/TText.h|Source/Core/Records/TOrder.h|refused"
  "Source/Core/Text/TText.h|Source/Core/Config/TConfig.h|refused"
  "Source/Core/Prices/TPrice.h|Source/Core/Text/TText.h|passes"
  "Source/Core/Records/TOrder.h|Source/Core/Prices/TPrice.h|refused"
  "Source/Core/Prices/TPrice.h|Source/Core/Records/TOrder.h|passes"
  "Source/Core/Bus/TBus.h|Source/Core/Accounts/TAccount.h|passes"
  "Source/Core/Accounts/TAccount.h|Source/Core/Bus/TBus.h|refused"
  "Source/Core/rv7core.h|Source/Core/Bus/TBus.h|passes")

set(failures 0)
set(index 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 include)
  list(GET fields 2 expected)
  math(EXPR index "${index} + 1")
  set(root "${WORK}/case-${index}")
  file(REMOVE_RECURSE "${root}")
  # The file the include names, where the compiler would find it.
  get_filename_component(dir "${file}" DIRECTORY)
  if(include MATCHES "^<(.*)>$")
    set(name "${CMAKE_MATCH_1}")
    set(line "#include ${include}")
    set(target "${name}")
  else()
    set(name "${include}")
    set(line "#include \"${include}\"")
    set(target "${include}")
    if(NOT include MATCHES "/" OR include MATCHES "^\\.\\./")
      set(target "${dir}/${include}")
    endif()
  endif()
  cmake_path(SET target_path NORMALIZE "${root}/${target}")
  file(WRITE "${target_path}" "#pragma once\n")
  if(file MATCHES "\\.ui$")
    file(WRITE "${root}/${file}" "<ui version=\"4.0\">\n <customwidgets>\n  <customwidget>\n"
      "   <header>${include}</header>\n  </customwidget>\n </customwidgets>\n</ui>\n")
  else()
    file(WRITE "${root}/${file}" "#pragma once\n${line}\n")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${root} -P "${CHECK}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE "${root}")
  string(REPLACE "\n" " " said "${out}${err}")
  string(REGEX REPLACE " +" " " said "${said}")
  if(expected STREQUAL "passes")
    set(ok FALSE)
    if(result EQUAL 0)
      set(ok TRUE)
    endif()
  else()
    # Refused, and by the include it names, not for some other reason.
    string(FIND "${said}" "${file} " at_file)
    string(FIND "${said}" "includes ${name} " at_include)
    set(ok FALSE)
    if(NOT result EQUAL 0 AND at_file GREATER -1 AND at_include GREATER -1)
      set(ok TRUE)
    endif()
  endif()
  if(ok)
    message(STATUS "${file} including ${include}: ${expected}")
  else()
    message(SEND_ERROR "${file} including ${include}: expected it ${expected}, the check said:\n${out}${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "LayerCheckCases: ${failures} case(s) wrong")
endif()
message(STATUS "LayerCheckCases: ${index} cases as expected")
