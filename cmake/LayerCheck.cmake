# Fails when a source, header or form (.ui) includes a file of a layer it may
# not use. Every include is resolved to the file it names, as the compiler
# finds it: a quoted name beside the including file first, then from the
# repository root; an angle name from the root. So "../Source/Links/x.h" and
# <Source/Links/x.h> are held to the same rule as "Source/Links/x.h", and a
# name that climbs to a parent folder is refused in itself (headers are
# included by their path from the root). Names that are no file of the tree
# (Qt, the standard library, generated forms) are not checked.
#
# Each library names the libraries it links, and nothing else: a package may
# not reach a sibling, nor one it happens to sit above (tickpanes does not
# link tolvSecureServ or knobed). The program's own layers go downward only:
#   Source/Core -> Source/Links -> Source/Orders -> Source/WorkModes
#   -> Source/Views -> Source/App -> the program (Source/rv7.cpp)
# with the web engine (Source/Web) beside Source/App, over the views.
# The core has no windows: it may not include the price frames, and as it
# does not link Qt Widgets their headers are not on its include path either.
# Its concern folders stand on each other, from the bottom:
#   Text -> Events -> Database -> Config -> Records -> Prices -> Accounts -> Bus
# and its umbrella header and translations (Source/Core itself) sit above
# them all. platform sits under everything, platform/widgets just above it.
# tests/ and bench/ may include anything; a library may include nothing of
# theirs.
#
#   cmake -DROOT=<repository> -P cmake/LayerCheck.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "LayerCheck: ROOT is not set")
endif()
cmake_path(SET root NORMALIZE "${ROOT}/")

set(core_folders Text Events Database Config Records Prices Accounts Bus)
set(tops platform tolvlib tolvSecureServ jyxComponent knobed tickpanes tolvPlotvane rv7pack Source)

# The folders that name a layer; the longest one that holds a file wins.
set(layers platform platform/widgets platform/sound tolvlib tolvSecureServ jyxComponent knobed tickpanes tolvPlotvane rv7pack
  Source/Core Source/Links Source/Orders Source/WorkModes Source/Views Source/App Source/Web Source)
foreach(folder ${core_folders})
  list(APPEND layers Source/Core/${folder})
endforeach()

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
# The core: the messaging libraries, no windows. Each concern folder may use
# the ones below it.
set(below platform tolvlib tolvSecureServ)
foreach(folder ${core_folders})
  set(may_include_Source/Core/${folder} ${below})
  list(APPEND below Source/Core/${folder})
endforeach()
set(may_include_Source/Core ${below})
# The older model package stands on the program's core layer instead of a
# copy of its units.
set(may_include_rv7pack ${base} ${below} Source/Core)
# Above the core every layer may use what the layer beneath it may, that
# layer itself, and the packages it links.
set(may_include_Source/Links ${base} ${below} Source/Core tickpanes)
set(may_include_Source/Orders ${may_include_Source/Links} Source/Links)
set(may_include_Source/WorkModes ${may_include_Source/Orders} Source/Orders)
set(may_include_Source/Views ${may_include_Source/WorkModes} Source/WorkModes tolvPlotvane jyxComponent knobed)
set(may_include_Source/App ${may_include_Source/Views} Source/Views)
# The web engine implements the views' engine interface; nothing but the
# program includes it.
set(may_include_Source/Web ${may_include_Source/Views} Source/Views)
set(may_include_Source ${may_include_Source/App} Source/App Source/Web)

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

# Sets <out> to the repository path of the file an include names, or leaves
# it empty when the name is no file of the tree. Quoted names (and forms'
# headers) are looked for beside the including file first.
function(resolve_include file name quoted out)
  set(found "")
  get_filename_component(dir "${file}" DIRECTORY)
  set(candidates "${root}${name}")
  if(quoted)
    list(PREPEND candidates "${root}${dir}/${name}")
  endif()
  foreach(candidate ${candidates})
    cmake_path(SET candidate NORMALIZE "${candidate}")
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      cmake_path(IS_PREFIX root "${candidate}" NORMALIZE inside)
      if(inside)
        cmake_path(RELATIVE_PATH candidate BASE_DIRECTORY "${root}" OUTPUT_VARIABLE found)
      endif()
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(faults 0)
set(files_checked 0)
foreach(top ${tops})
  if(NOT IS_DIRECTORY "${root}${top}")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${root}" "${root}${top}/*.h" "${root}${top}/*.cpp" "${root}${top}/*.h.in"
       "${root}${top}/*.ui")
  foreach(file ${files})
    math(EXPR files_checked "${files_checked} + 1")
    layer_of("${file}" own)
    # Sources name headers in #include lines, forms in their custom widgets' <header>.
    file(STRINGS "${root}${file}" includes
      REGEX "^[ \t]*(#[ \t]*include[ \t]*(\"[^\"]+\"|<[^>]+>)|<header[^>]*>[^<]+</header>)")
    foreach(line ${includes})
      if(line MATCHES "<header[^>]*>([^<]+)</header>")
        set(name "${CMAKE_MATCH_1}")
        set(quoted TRUE)
      elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(name "${CMAKE_MATCH_1}")
        set(quoted TRUE)
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        set(name "${CMAKE_MATCH_1}")
        set(quoted FALSE)
      else()
        continue()
      endif()
      string(STRIP "${name}" name)
      if(name MATCHES "(^|/)\\.\\.(/|$)")
        message(SEND_ERROR "${file} (${own}) includes ${name} by a parent folder; name it by its path from the root")
        math(EXPR faults "${faults} + 1")
      endif()
      resolve_include("${file}" "${name}" ${quoted} target)
      if(target STREQUAL "")
        continue() # Qt, the standard library or a generated form
      endif()
      layer_of("${target}" theirs)
      if(theirs STREQUAL own)
        continue()
      endif()
      if(theirs STREQUAL "")
        message(SEND_ERROR "${file} (${own}) includes ${name} (${target}), which belongs to no library")
        math(EXPR faults "${faults} + 1")
      elseif(NOT theirs IN_LIST may_include_${own})
        message(SEND_ERROR "${file} (${own}) includes ${name} (${theirs}), which ${own} may not use")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "LayerCheck: ${faults} include(s) reach a layer that is not beneath")
endif()
message(STATUS "LayerCheck: ${files_checked} files, every include points to a layer beneath")
