# Fails when a source, header or form (.ui) includes from a layer above its own:
#   platform -> platform/widgets -> tolvlib -> tolvSecureServ
#   -> jyxComponent | knobed -> tickpanes | tolvPlotvane | rv7pack
#   -> Source/Core -> Source/Links -> Source/Orders -> Source/WorkModes
#   -> the rest of Source (views, program)
# Packages of one rank may not include each other either: they do not link
# each other. tests/ and bench/ may include anything.
#
#   cmake -DROOT=<repository> -P cmake/LayerCheck.cmake
if(NOT ROOT)
  message(FATAL_ERROR "LayerCheck: ROOT is not set")
endif()

# Folder and rank; the longest folder that holds a file names its layer.
set(layers
  "platform/widgets:1" "platform:0" "tolvlib:2" "tolvSecureServ:3"
  "jyxComponent:4" "knobed:4" "tickpanes:5" "tolvPlotvane:5" "rv7pack:5"
  "Source/Core:6" "Source/Links:7" "Source/Orders:8" "Source/WorkModes:9" "Source:10")

# Sets <out_folder> and <out_rank> for a repository path, or leaves them empty.
function(layer_of path out_folder out_rank)
  set(best "")
  set(best_rank "")
  foreach(entry ${layers})
    string(REPLACE ":" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 rank)
    string(LENGTH "${folder}" len)
    string(LENGTH "${best}" best_len)
    if((path STREQUAL folder OR path MATCHES "^${folder}/") AND len GREATER best_len)
      set(best "${folder}")
      set(best_rank "${rank}")
    endif()
  endforeach()
  set(${out_folder} "${best}" PARENT_SCOPE)
  set(${out_rank} "${best_rank}" PARENT_SCOPE)
endfunction()

set(faults 0)
set(files_checked 0)
foreach(top platform tolvlib tolvSecureServ jyxComponent knobed tickpanes tolvPlotvane rv7pack Source)
  if(NOT IS_DIRECTORY "${ROOT}/${top}")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp" "${ROOT}/${top}/*.h.in"
       "${ROOT}/${top}/*.ui")
  foreach(file ${files})
    math(EXPR files_checked "${files_checked} + 1")
    layer_of("${file}" own own_rank)
    # Sources name headers in #include lines, forms in their custom widgets' <header>.
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*(#[ \t]*include[ \t]*\"[^\"]+\"|<header>[^<]+</header>)")
    foreach(line ${includes})
      if(line MATCHES "<header>([^<]+)</header>")
        set(target "${CMAKE_MATCH_1}")
      else()
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" target "${line}")
      endif()
      layer_of("${target}" theirs their_rank)
      if(theirs STREQUAL "")
        continue() # a header of the same folder or a generated form
      endif()
      if(their_rank GREATER own_rank OR (their_rank EQUAL own_rank AND NOT theirs STREQUAL own))
        message(SEND_ERROR "${file} (${own}) includes ${target} (${theirs}), which is not below it")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "LayerCheck: ${faults} include(s) reach up a layer")
endif()
message(STATUS "LayerCheck: ${files_checked} files, every include points down")
