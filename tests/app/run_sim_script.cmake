# Runs padly-sim on a script in a fresh working folder holding sys/options.txt and compares the contract
# lines of its output (frames and injected input) with the expected file.
# -DPADLY_SIM=... -DSCRIPT=... -DEXPECTED=... -DOPTIONS=... -DWORKDIR=... [-DSCREEN=WxH]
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
string(REPLACE "\n" ";" lines "${output}")
set(kept "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(frame |SendInput |mouse_event |keybd_event )")
    string(APPEND kept "${line}\n")
  endif()
endforeach()
file(WRITE "${WORKDIR}/actual.txt" "${kept}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files --ignore-eol "${WORKDIR}/actual.txt" "${EXPECTED}"
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "output differs from ${EXPECTED}; see ${WORKDIR}/actual.txt\n${kept}")
endif()
