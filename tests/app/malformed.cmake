# A malformed script line: padly-sim names the line on stderr, exits 2 and runs nothing.
# -DPADLY_SIM=... -DWORKDIR=...
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
file(WRITE "${WORKDIR}/bad.sim" "down 1 100 900\nframes 2\n# fine so far\nmove 1 sixty 900\nquit\n")
execute_process(COMMAND "${PADLY_SIM}" bad.sim WORKING_DIRECTORY "${WORKDIR}"
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "expected exit 2, got ${code}")
endif()
if(NOT errors MATCHES "line 4")
  message(FATAL_ERROR "the message does not name line 4: ${errors}")
endif()
if(NOT output STREQUAL "")
  message(FATAL_ERROR "something ran: ${output}")
endif()
