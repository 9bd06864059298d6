# padly-sim reads the layout file the options name from the sys/layouts of the folder it runs in, as Padly does
# beside its sys folder: the layout's warnings, with their lines, are in that folder's sys/padly.log.
# -DPADLY_SIM=... -DWORKDIR=... -DOPTIONS=... (the shipped options file)
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}/sys/layouts")
file(READ "${OPTIONS}" text)
string(REGEX REPLACE "(empty for none\\)\r?\n)\r?\n$" "\\1pad.toml\r\n" text "${text}")
file(WRITE "${WORKDIR}/sys/options.txt" "${text}")
file(WRITE "${WORKDIR}/sys/layouts/pad.toml" "[[control]]\nanchor = \"center\"\nkeys = \"a nokey\"\n")
file(WRITE "${WORKDIR}/run.sim" "frames 2\n")
execute_process(COMMAND "${PADLY_SIM}" run.sim WORKING_DIRECTORY "${WORKDIR}" RESULT_VARIABLE code
                ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "padly-sim exit ${code}: ${errors}")
endif()
file(READ "${WORKDIR}/sys/padly.log" log)
if(NOT log MATCHES "sys/layouts/pad\\.toml line 3: keys: \"nokey\" is not a key name")
  message(FATAL_ERROR "the layout's warning is not in sys/padly.log:\n${log}")
endif()
