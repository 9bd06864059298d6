# padly-sim's answers to scripts it must refuse or take at the edges of its ranges: exit code, the message
# on stderr, and what runs. -DPADLY_SIM=... -DWORKDIR=... -DOPTIONS=... (the options file to run with)
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}/sys" "${WORKDIR}/a folder")
configure_file("${OPTIONS}" "${WORKDIR}/sys/options.txt" COPYONLY)

# A line with a NUL byte in the middle of a number (file(WRITE) cannot write one).
execute_process(COMMAND printf "frames 1\\ndown 1 10\\00000 900\\n" OUTPUT_FILE "${WORKDIR}/nul.sim")
file(WRITE "${WORKDIR}/widest_id.sim" "down 4294967295 100 900\nframes 1\nup 4294967295 100 900\nframes 1\n")
file(WRITE "${WORKDIR}/beyond_id.sim" "down 4294967296 100 900\nframes 1\n")
file(WRITE "${WORKDIR}/negative_id.sim" "down -1 100 900\nframes 1\n")

# name | script argument | exit code | stderr must match | stdout must match ("" for nothing)
set(cases
    "folder|a folder|2|^padly-sim: cannot read a folder\n$|^$"
    "nul byte|nul.sim|2|line 2: bad line|^$"
    "widest touch id|widest_id.sim|0|^$|SendInput vk=38 scan=[0-9]+ flags=1"
    "touch id beyond 32 bits|beyond_id.sim|2|line 1: bad number '4294967296'|^$"
    "negative touch id|negative_id.sim|2|line 1: bad number '-1'|^$")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 what)
  list(GET fields 1 script)
  list(GET fields 2 expected_code)
  list(GET fields 3 expected_errors)
  list(GET fields 4 expected_output)
  execute_process(COMMAND "${PADLY_SIM}" "${script}" WORKING_DIRECTORY "${WORKDIR}" OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors RESULT_VARIABLE code)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "${what}: expected exit ${expected_code}, got ${code}: ${errors}")
  endif()
  if(NOT errors MATCHES "${expected_errors}")
    message(FATAL_ERROR "${what}: stderr '${errors}' does not match '${expected_errors}'")
  endif()
  if(NOT output MATCHES "${expected_output}")
    message(FATAL_ERROR "${what}: stdout does not match '${expected_output}':\n${output}")
  endif()
endforeach()

# The options file a device that never ends or a pipe that no program writes to: no file to read, so the
# program ends as without a file, saying so, with exit code 2. (The time-out turns a read without end into a
# failure.)
foreach(kind device pipe)
  set(dir "${WORKDIR}/${kind}")
  file(MAKE_DIRECTORY "${dir}/sys")
  if(kind STREQUAL "device")
    file(CREATE_LINK /dev/zero "${dir}/sys/options.txt" SYMBOLIC)
  else()
    execute_process(COMMAND mkfifo "${dir}/sys/options.txt")
  endif()
  file(WRITE "${dir}/frames.sim" "frames 3\n")
  execute_process(COMMAND "${PADLY_SIM}" frames.sim WORKING_DIRECTORY "${dir}" OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors RESULT_VARIABLE code TIMEOUT 60)
  if(NOT code EQUAL 2 OR NOT output MATCHES "^MessageBox caption=Padly text=Padly cannot start: it finds no settings file")
    message(FATAL_ERROR "options file a ${kind}: exit ${code}: ${errors}")
  endif()
endforeach()
