# Fails when a file of a layer, in its folder or any folder below it, includes a header of a folder it must not
# look at: the layers above it, or a layer beside it. The program's entry (ENTRY, a path below src/) builds the
# program object and runs it: it is the one file that may look up, at the folders of ENTRY_MAY alone.
#   -DSOURCE=<repository> -DLAYER=<folder under src> -DFORBIDDEN=<folders, separated by |>
#   [-DENTRY=<file> -DENTRY_MAY=<folders, separated by |>]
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
string(REPLACE "|" ";" entry_forbidden "${FORBIDDEN}")
if(DEFINED ENTRY_MAY)
  string(REPLACE "|" ";" entry_may "${ENTRY_MAY}")
  list(REMOVE_ITEM entry_forbidden ${entry_may})
endif()
list(JOIN entry_forbidden "|" entry_forbidden)
foreach(file IN LISTS files)
  set(forbidden "${FORBIDDEN}")
  if(DEFINED ENTRY AND file STREQUAL "${SOURCE}/src/${ENTRY}")
    set(forbidden "${entry_forbidden}")
  endif()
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
