# Fails when a file of a layer, in its folder or any folder below it, includes a header of a folder it must not
# look at: the layers above it, or a layer beside it.
#   -DSOURCE=<repository> -DLAYER=<folder under src> -DFORBIDDEN=<folders, separated by |>
# With -DLAYERS=<folders, separated by |> instead it fails when a folder of src/ is none of them: a new folder
# must get a rule of its own.
cmake_minimum_required(VERSION 3.20)

if(DEFINED LAYERS)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${SOURCE}/src" "${SOURCE}/src/*")
  string(REPLACE "|" ";" known "${LAYERS}")
  set(unchecked "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${SOURCE}/src/${entry}" AND NOT entry IN_LIST known)
      string(APPEND unchecked " src/${entry}")
    endif()
  endforeach()
  if(unchecked)
    message(FATAL_ERROR "folders without a layer rule:${unchecked}")
  endif()
  return()
endif()

file(GLOB_RECURSE files "${SOURCE}/src/${LAYER}/*.h" "${SOURCE}/src/${LAYER}/*.cpp")
set(found "")
set(forbidden "${FORBIDDEN}")
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    if(forbidden AND line MATCHES "\"(${forbidden})/")
      string(APPEND found "${file}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "src/${LAYER} includes headers it must not look at:\n${found}")
endif()
