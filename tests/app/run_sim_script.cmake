# Runs padly-sim on a script in a fresh working folder holding sys/options.txt and compares the contract
# lines of its output (frames and injected input) with the expected file.
# -DPADLY_SIM=... -DSCRIPT=... -DEXPECTED=... -DOPTIONS=... -DWORKDIR=... [-DSCREEN=WxH]
#
# A script may set more with lines of the form "#@ word values" (comments to padly-sim itself):
#   #@ options NAME        the options file to start from, a file next to the script (instead of OPTIONS)
#   #@ screen WxH          the screen size
#   #@ keep Word ...       also keep the output lines that start with these words (e.g. SetWindowPos)
# When a file <script name>.options-expected lies next to the script, the options file in the working folder
# must be byte for byte that file after the run.
get_filename_component(script_dir "${SCRIPT}" DIRECTORY)
get_filename_component(script_name "${SCRIPT}" NAME_WE)
set(kept_words "frame" "SendInput" "mouse_event" "keybd_event")
file(STRINGS "${SCRIPT}" directives REGEX "^#@ ")
foreach(directive IN LISTS directives)
  string(REGEX REPLACE "^#@ +" "" directive "${directive}")
  string(REGEX REPLACE " +" ";" words "${directive}")
  list(POP_FRONT words word)
  if(word STREQUAL "options" AND words)
    list(GET words 0 options_name)
    set(OPTIONS "${script_dir}/${options_name}")
  elseif(word STREQUAL "screen" AND words)
    list(GET words 0 SCREEN)
  elseif(word STREQUAL "keep" AND words)
    foreach(extra IN LISTS words)
      if(NOT extra MATCHES "^[A-Za-z_]+$")
        message(FATAL_ERROR "${SCRIPT}: '${extra}' is not a word to keep")
      endif()
      list(APPEND kept_words "${extra}")
    endforeach()
  else()
    message(FATAL_ERROR "${SCRIPT}: unknown setting '#@ ${directive}'")
  endif()
endforeach()
list(JOIN kept_words "|" kept_pattern)

if(NOT EXISTS "${OPTIONS}")
  message(FATAL_ERROR "no options file ${OPTIONS}")
endif()
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}/sys")
configure_file("${OPTIONS}" "${WORKDIR}/sys/options.txt" COPYONLY)
set(screen_args "")
if(SCREEN)
  set(screen_args --screen "${SCREEN}")
endif()
execute_process(COMMAND "${PADLY_SIM}" ${screen_args} "${SCRIPT}" WORKING_DIRECTORY "${WORKDIR}"
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "padly-sim exited with ${code}: ${errors}")
endif()
file(WRITE "${WORKDIR}/output.txt" "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(kept "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(${kept_pattern})( |$)")
    string(APPEND kept "${line}\n")
  endif()
endforeach()
file(WRITE "${WORKDIR}/actual.txt" "${kept}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files --ignore-eol "${WORKDIR}/actual.txt" "${EXPECTED}"
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "output differs from ${EXPECTED}; see ${WORKDIR}/actual.txt\n${kept}")
endif()

# The options file as the run left it, byte for byte (no end-of-line leniency: the file is the user's).
set(options_expected "${script_dir}/${script_name}.options-expected")
if(EXISTS "${options_expected}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORKDIR}/sys/options.txt" "${options_expected}"
                  RESULT_VARIABLE options_differ)
  if(options_differ)
    execute_process(COMMAND diff "${options_expected}" "${WORKDIR}/sys/options.txt" OUTPUT_VARIABLE delta
                    ERROR_QUIET)
    message(FATAL_ERROR "the options file differs from ${options_expected}; see ${WORKDIR}/sys/options.txt\n"
                        "${delta}")
  endif()
endif()
