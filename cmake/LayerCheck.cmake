# Fails when a source, header or form (.ui) includes from a folder its layer
# does not link. Each library names the libraries it links, and nothing else:
# a package may not reach a sibling, nor one it happens to sit above (tickpanes
# does not link tolvSecureServ or knobed). The program's own layers go
# downward only:
#   Source/Core -> Source/Links -> Source/Orders -> Source/WorkModes
#   -> the rest of Source (views, program)
# and each of them may use every package the program links. platform sits
# under everything, platform/widgets just above it. tests/ and bench/ may
# include anything.
#
#   cmake -DROOT=<repository> -P cmake/LayerCheck.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "LayerCheck: ROOT is not set")
endif()

# The folders that name a layer; the longest one that holds a file wins.
set(layers platform platform/widgets platform/sound tolvlib tolvSecureServ jyxComponent knobed tickpanes tolvPlotvane rv7pack
  Source/Core Source/Links Source/Orders Source/WorkModes Source)

# What each layer may include besides its own folder: the libraries it links.
set(base platform platform/widgets)
set(may_include_platform "")
set(may_include_platform/widgets platform)
# The sound player is loaded by the program, never included from above.
set(may_include_platform/sound platform)
set(may_include_tolvlib ${base})
set(may_include_tolvSecureServ ${base} tolvlib)
set(may_include_jyxComponent ${base})
set(may_include_knobed ${base})
set(may_include_tickpanes ${base} tolvlib jyxComponent)
set(may_include_tolvPlotvane ${base} tolvlib tolvSecureServ jyxComponent)
# The older model package stands on the program's core layer instead of a
# copy of its units.
set(may_include_rv7pack ${base} tolvlib tolvSecureServ Source/Core)
# The program links every package but rv7pack, which nothing loads.
set(may_include_Source/Core ${base} tolvlib tolvSecureServ jyxComponent knobed tickpanes tolvPlotvane)
set(may_include_Source/Links ${may_include_Source/Core} Source/Core)
set(may_include_Source/Orders ${may_include_Source/Links} Source/Links)
set(may_include_Source/WorkModes ${may_include_Source/Orders} Source/Orders)
set(may_include_Source ${may_include_Source/WorkModes} Source/WorkModes)

# Sets <out_folder> to the layer of a repository path, or leaves it empty.
function(layer_of path out_folder)
  set(best "")
  foreach(folder ${layers})
    string(LENGTH "${folder}" len)
    string(LENGTH "${best}" best_len)
    if((path STREQUAL folder OR path MATCHES "^${folder}/") AND len GREATER best_len)
      set(best "${folder}")
    endif()
  endforeach()
  set(${out_folder} "${best}" PARENT_SCOPE)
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
    layer_of("${file}" own)
    # Sources name headers in #include lines, forms in their custom widgets' <header>.
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*(#[ \t]*include[ \t]*\"[^\"]+\"|<header>[^<]+</header>)")
    foreach(line ${includes})
      if(line MATCHES "<header>([^<]+)</header>")
        set(target "${CMAKE_MATCH_1}")
      else()
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" target "${line}")
      endif()
      layer_of("${target}" theirs)
      if(theirs STREQUAL "" OR theirs STREQUAL own)
        continue() # a header of the same folder or a generated form
      endif()
      if(NOT theirs IN_LIST may_include_${own})
        message(SEND_ERROR "${file} (${own}) includes ${target} (${theirs}), which ${own} does not link")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "LayerCheck: ${faults} include(s) reach a layer that is not linked")
endif()
message(STATUS "LayerCheck: ${files_checked} files, every include points to a linked layer")
