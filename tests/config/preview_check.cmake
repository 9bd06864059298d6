# padly-config preview against the placement arithmetic. Included by tests.cmake it registers the checks; run
# with -P (-DTOOL=<padly-config> -DPROBE=<preview_probe> -DSOURCE=<repository> -DWORK=<scratch folder>
# -DMODE=placement|errors|out|bare|labels) it is the check.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  if(TARGET padly_tests_config AND EXISTS "${CMAKE_SOURCE_DIR}/tools/padly-config/CMakeLists.txt")
    add_executable(padly_preview_probe "${CMAKE_CURRENT_LIST_DIR}/preview_probe/preview_probe.cpp")
    target_link_libraries(padly_preview_probe PRIVATE padly_native)
    foreach(mode placement errors out bare labels)
      add_test(NAME padly_config_preview_${mode}
               COMMAND "${CMAKE_COMMAND}" "-DTOOL=$<TARGET_FILE:padly-config>"
                       "-DPROBE=$<TARGET_FILE:padly_preview_probe>" "-DSOURCE=${CMAKE_SOURCE_DIR}"
                       "-DWORK=${CMAKE_BINARY_DIR}/padly-config-check/preview-${mode}" -DMODE=${mode}
                       -P "${CMAKE_CURRENT_LIST_FILE}")
      set_tests_properties(padly_config_preview_${mode} PROPERTIES TIMEOUT 30)
    endforeach()
  endif()
  return()
endif()

function(fail message)
  message(FATAL_ERROR "preview ${MODE}: ${message}")
endfunction()

set(background 6E7479)
set(guard_colour E8B830)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/sys")
# The art of the repository, so the pads are drawn as shipped.
file(COPY "${SOURCE}/sys/img" DESTINATION "${WORK}/sys")
file(COPY "${SOURCE}/res" DESTINATION "${WORK}")

# The figures padly-config show gives for a file on a screen, as variables named after them.
# A DPI may follow the screen.
function(read_figures file screen)
  set(dpi_args "")
  if(ARGN)
    set(dpi_args --dpi ${ARGN})
  endif()
  execute_process(COMMAND "${TOOL}" show --screen ${screen} ${dpi_args} "${file}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    fail("show exit ${rc}")
  endif()
  foreach(name padSize guardMargin leftPadX rightPadX leftPadWidth rightPadWidth padWindowHeight leftPadTop
               rightPadTop)
    if(NOT out MATCHES "(^|\n)${name} (-?[0-9]+)\n")
      fail("show gives no ${name}")
    endif()
    set(${name} ${CMAKE_MATCH_2} PARENT_SCOPE)
  endforeach()
endfunction()

# Draws the preview and checks it against the placement: the left pad at leftPadX, leftPadTop; the right pad
# rightPadX from the right edge at rightPadTop; both padWindowHeight high; the guard windows guardMargin
# around them outlined; and nothing else on the background.
# A DPI may follow the height.
function(check_layout file width height)
  set(dpi_args "")
  if(ARGN)
    set(dpi_args --dpi ${ARGN})
  endif()
  read_figures("${file}" ${width}x${height} ${ARGN})
  set(png "${WORK}/preview-${width}x${height}${ARGN}.png")
  execute_process(COMMAND "${TOOL}" preview --screen ${width}x${height} ${dpi_args} "${file}" --out "${png}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${png}")
    fail("exit ${rc}: ${err}")
  endif()
  math(EXPR lx1 "${leftPadX} + ${leftPadWidth}")
  math(EXPR ly1 "${leftPadTop} + ${padWindowHeight}")
  math(EXPR rx0 "${width} - ${rightPadWidth} - ${rightPadX}")
  math(EXPR rx1 "${rx0} + ${rightPadWidth}")
  math(EXPR ry1 "${rightPadTop} + ${padWindowHeight}")
  execute_process(COMMAND "${PROBE}" "${png}" ${background} ${guard_colour} ${leftPadX} ${leftPadTop} ${lx1} ${ly1}
                          ${rx0} ${rightPadTop} ${rx1} ${ry1}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^size ${width} ${height}\n")
    fail("${width}x${height}: probe exit ${rc}\n${out}")
  endif()
  # The pad art leaves a unit or two at the window's edges transparent, and rounds its corners.
  math(EXPR slack "${padSize} / 100 + 2")
  foreach(pad "0;${leftPadX};${leftPadTop};${lx1};${ly1}" "1;${rx0};${rightPadTop};${rx1};${ry1}")
    list(GET pad 0 index)
    list(GET pad 1 x0)
    list(GET pad 2 y0)
    list(GET pad 3 x1)
    list(GET pad 4 y1)
    if(NOT out MATCHES "\nrect ${index} changed ([0-9]+) of ([0-9]+) box (-?[0-9]+) (-?[0-9]+) (-?[0-9]+) (-?[0-9]+)\n")
      fail("no figures for pad ${index}\n${out}")
    endif()
    set(changed ${CMAKE_MATCH_1})
    set(total ${CMAKE_MATCH_2})
    math(EXPR least "${total} * 9 / 10")
    if(changed LESS least)
      fail("${width}x${height}: pad ${index} shows only ${changed} of ${total} pixels")
    endif()
    foreach(side "${CMAKE_MATCH_3};${x0}" "${CMAKE_MATCH_4};${y0}" "${CMAKE_MATCH_5};${x1}" "${CMAKE_MATCH_6};${y1}")
      list(GET side 0 got)
      list(GET side 1 want)
      math(EXPR off "${got} - ${want}")
      if(off LESS 0)
        math(EXPR off "0 - ${off}")
      endif()
      if(off GREATER slack)
        fail("${width}x${height}: pad ${index} drawn to ${got}, its window edge is at ${want}\n${out}")
      endif()
    endforeach()
  endforeach()
  if(NOT out MATCHES "\noutside 0\n")
    fail("${width}x${height}: pixels drawn away from the pads\n${out}")
  endif()
  # The layouts used keep both guard windows on the screen, apart from each other.
  math(EXPR guards "2 * (${leftPadWidth} + ${rightPadWidth} + 4 * ${guardMargin} + 2 * ${padWindowHeight} + 4 * ${guardMargin}) - 8")
  if(guardMargin EQUAL 0)
    set(guards 0)
  endif()
  if(NOT out MATCHES "\nguard ${guards}\n")
    fail("${width}x${height}: expected ${guards} pixels of guard outline\n${out}")
  endif()
endfunction()

if(MODE STREQUAL "placement")
  configure_file("${SOURCE}/sys/options.txt" "${WORK}/sys/options.txt" COPYONLY)
  check_layout("${WORK}/sys/options.txt" 1920 1080)
  # The shipped lengths are 1/96 inch: at 200 % the pads are twice as many pixels.
  read_figures("${WORK}/sys/options.txt" 2560x1600 192)
  if(NOT padSize EQUAL 600 OR NOT leftPadX EQUAL 40 OR NOT guardMargin EQUAL 40)
    fail("at 192 DPI the shipped file reads as padSize ${padSize}, leftPadX ${leftPadX}, guardMargin ${guardMargin}")
  endif()
  check_layout("${WORK}/sys/options.txt" 2560 1600 192)

  # Another size, places and margin on another screen. Values sit on the even lines (0-based odd indices).
  file(READ "${SOURCE}/sys/options.txt" text)
  string(REPLACE "\n" ";" lines "${text}")
  foreach(edit "9;200" "17;12" "19;150" "21;90" "23;64" "25;40" "27;255")
    list(GET edit 0 index)
    list(GET edit 1 value)
    list(REMOVE_AT lines ${index})
    list(INSERT lines ${index} "${value}\r")
  endforeach()
  string(REPLACE ";" "\n" text "${lines}")
  file(MAKE_DIRECTORY "${WORK}/other/sys")
  file(WRITE "${WORK}/other/sys/options.txt" "${text}")
  file(COPY "${WORK}/sys/img" DESTINATION "${WORK}/other/sys")
  file(COPY "${WORK}/res" DESTINATION "${WORK}/other")
  read_figures("${WORK}/other/sys/options.txt" 1280x800)
  if(NOT padSize EQUAL 200 OR NOT leftPadX EQUAL 150 OR NOT guardMargin EQUAL 12)
    fail("the edited file reads as padSize ${padSize}, leftPadX ${leftPadX}, guardMargin ${guardMargin}")
  endif()
  check_layout("${WORK}/other/sys/options.txt" 1280 800)
elseif(MODE STREQUAL "errors")
  configure_file("${SOURCE}/sys/options.txt" "${WORK}/sys/options.txt" COPYONLY)
  set(good "${WORK}/sys/options.txt")
  # The reason first, then one line of what to do; the exit code says which kind of fault it was.
  foreach(case
      "${good}|2|preview: --out PNG is missing"
      "--screen;0x5;${good};--out;${WORK}/a.png|2|preview: --screen takes WIDTHxHEIGHT"
      "--screen;9000x100;${good};--out;${WORK}/a.png|2|preview: --screen takes WIDTHxHEIGHT"
      "--skins;101;${good};--out;${WORK}/a.png|2|preview: --skins takes a count"
      "--dpi;0;${good};--out;${WORK}/a.png|2|preview: --dpi takes a DPI"
      "--out|2|preview: --out needs the picture's file name"
      "--quick;${good};--out;${WORK}/a.png|2|preview: unknown option '--quick'"
      "${good};${good};--out;${WORK}/a.png|2|preview: one FILE at a time"
      "${WORK}/nowhere/options.txt;--out;${WORK}/a.png|3|cannot open [^\n]*nowhere/options.txt: there is no such file"
      "${good};--out;${WORK}/no/such/folder/a.png|1|cannot write [^\n]*no/such/folder/a.png")
    string(REPLACE "|" ";" case "${case}")
    list(POP_BACK case message)
    list(POP_BACK case code)
    execute_process(COMMAND "${TOOL}" preview ${case} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL code OR NOT out STREQUAL "" OR NOT err MATCHES "^padly-config: ${message}[^\n]*\n  [^\n]+\n$")
      fail("arguments '${case}': exit ${rc}, stderr '${err}'")
    endif()
  endforeach()
  if(EXISTS "${WORK}/a.png")
    fail("a picture was written for bad arguments")
  endif()
elseif(MODE STREQUAL "out")
  # The picture is written beside --out and takes the name only when whole: a plain file there is replaced,
  # anything else (a link, a device behind a link, a pipe, a folder, a read-only file) is left as it is, and
  # so is what a link points to. (The time-out turns a write that waits for a reader into a failure.)
  configure_file("${SOURCE}/sys/options.txt" "${WORK}/sys/options.txt" COPYONLY)
  set(good "${WORK}/sys/options.txt")
  execute_process(COMMAND "${TOOL}" preview "${good}" --out "${WORK}/no/such/folder/a.png" RESULT_VARIABLE refused_rc
                  OUTPUT_QUIET ERROR_QUIET)
  file(WRITE "${WORK}/old.png" "an older picture")
  execute_process(COMMAND "${TOOL}" preview "${good}" --out "${WORK}/old.png" RESULT_VARIABLE rc ERROR_VARIABLE err)
  file(READ "${WORK}/old.png" head LIMIT 4 HEX)
  file(GLOB left "${WORK}/old.png.*")
  if(NOT rc EQUAL 0 OR NOT head STREQUAL "89504e47" OR left)
    fail("a plain file at --out: exit ${rc} ${err}, starts with ${head}, left behind: ${left}")
  endif()

  file(WRITE "${WORK}/victim.txt" "someone else's file")
  file(WRITE "${WORK}/readonly.png" "kept")
  file(CHMOD "${WORK}/readonly.png" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
  file(CREATE_LINK "${WORK}/victim.txt" "${WORK}/link.png" SYMBOLIC)
  file(CREATE_LINK /dev/full "${WORK}/full.png" SYMBOLIC)
  file(MAKE_DIRECTORY "${WORK}/folder.png")
  execute_process(COMMAND mkfifo "${WORK}/pipe.png" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("mkfifo: exit ${rc}")
  endif()
  foreach(name link.png full.png folder.png pipe.png readonly.png)
    execute_process(COMMAND "${TOOL}" preview "${good}" --out "${WORK}/${name}" RESULT_VARIABLE rc
                    ERROR_VARIABLE err TIMEOUT 60)
    if(NOT rc STREQUAL refused_rc OR NOT err MATCHES "cannot write [^\n]*${name}")
      fail("--out ${name}: exit ${rc} (a missing folder: ${refused_rc}), stderr '${err}'")
    endif()
  endforeach()
  file(READ "${WORK}/victim.txt" victim)
  file(READ "${WORK}/readonly.png" readonly)
  file(GLOB left "${WORK}/*.png.*")
  if(NOT victim STREQUAL "someone else's file" OR NOT readonly STREQUAL "kept" OR NOT IS_SYMLINK "${WORK}/link.png"
     OR NOT IS_SYMLINK "${WORK}/full.png" OR NOT IS_DIRECTORY "${WORK}/folder.png" OR NOT EXISTS "${WORK}/pipe.png"
     OR left)
    fail("what stood at --out changed: victim '${victim}', read-only file '${readonly}', left behind: ${left}")
  endif()
  file(CHMOD "${WORK}/readonly.png" PERMISSIONS OWNER_READ OWNER_WRITE)
elseif(MODE STREQUAL "bare")
  # Without the pictures of sys/img the preview says so, and still shows each pad at its place with its
  # buttons' places outlined.
  file(REMOVE_RECURSE "${WORK}/sys/img")
  configure_file("${SOURCE}/sys/options.txt" "${WORK}/sys/options.txt" COPYONLY)
  read_figures("${WORK}/sys/options.txt" 1920x1080)
  execute_process(COMMAND "${TOOL}" preview --out "${WORK}/bare.png" WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK}/bare.png"
     OR NOT err MATCHES "^padly-config preview: no pictures in [^\n]*sys/img: [^\n]*\n  [^\n]+\n")
    fail("exit ${rc}, stderr '${err}'")
  endif()
  math(EXPR lx1 "${leftPadX} + ${leftPadWidth}")
  math(EXPR ly1 "${leftPadTop} + ${padWindowHeight}")
  math(EXPR rx0 "1920 - ${rightPadWidth} - ${rightPadX}")
  math(EXPR rx1 "${rx0} + ${rightPadWidth}")
  math(EXPR ry1 "${rightPadTop} + ${padWindowHeight}")
  execute_process(COMMAND "${PROBE}" "${WORK}/bare.png" ${background} ${guard_colour} ${leftPadX} ${leftPadTop} ${lx1}
                          ${ly1} ${rx0} ${rightPadTop} ${rx1} ${ry1}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "\noutside 0\n")
    fail("probe exit ${rc}, or drawn away from the pads\n${out}")
  endif()
  if(NOT out MATCHES "\nrect 0 changed ([0-9]+) of ([0-9]+) ")
    fail("no figures for the left pad\n${out}")
  endif()
  math(EXPR least "${CMAKE_MATCH_2} * 9 / 10")
  if(CMAKE_MATCH_1 LESS least)
    fail("the left pad shows only ${CMAKE_MATCH_1} of ${CMAKE_MATCH_2} pixels\n${out}")
  endif()
  # The buttons' places are outlined: the placeholder colour is in the picture.
  execute_process(COMMAND "${PROBE}" "${WORK}/bare.png" ${background} F4F0E8 0 0 1 1 RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT out MATCHES "\nguard ([0-9]+)\n" OR CMAKE_MATCH_1 LESS 400)
    fail("no outlined buttons\n${out}")
  endif()
  # With the pictures there, nothing is said.
  file(COPY "${SOURCE}/sys/img" DESTINATION "${WORK}/sys")
  execute_process(COMMAND "${TOOL}" preview --out "${WORK}/art.png" WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    fail("with the pictures: exit ${rc}, stderr '${err}'")
  endif()
elseif(MODE STREQUAL "labels")
  # The key labels in a smooth face: where the labels-on and labels-off pictures differ, the text's
  # antialiased edges give many colours; a flat pixel font gives the text's and the edge's alone.
  configure_file("${SOURCE}/sys/options.txt" "${WORK}/sys/options.txt" COPYONLY)
  file(READ "${WORK}/sys/options.txt" text)
  string(REGEX REPLACE "(Key labels[^\n]*\n)1" "\\10" off "${text}")
  if(off STREQUAL text)
    fail("the shipped file has no key labels line holding 1")
  endif()
  file(WRITE "${WORK}/off/sys/options.txt" "${off}")
  file(COPY "${WORK}/sys/img" DESTINATION "${WORK}/off/sys")
  file(COPY "${WORK}/res" DESTINATION "${WORK}/off")
  read_figures("${WORK}/sys/options.txt" 1920x1080)
  foreach(case "on|${WORK}/sys/options.txt" "off|${WORK}/off/sys/options.txt")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 file)
    execute_process(COMMAND "${TOOL}" preview "${file}" --out "${WORK}/${name}.png" WORKING_DIRECTORY "${WORK}"
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
      fail("labels ${name}: exit ${rc}, stderr '${err}'")
    endif()
  endforeach()
  math(EXPR rx0 "1920 - ${rightPadWidth} - ${rightPadX}")
  math(EXPR rx1 "${rx0} + ${rightPadWidth}")
  math(EXPR ry1 "${rightPadTop} + ${padWindowHeight}")
  execute_process(COMMAND "${PROBE}" --diff "${WORK}/on.png" "${WORK}/off.png" ${rx0} ${rightPadTop} ${rx1} ${ry1}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^differing ([0-9]+) colours ([0-9]+)\n$")
    fail("probe exit ${rc}: ${out}")
  endif()
  if(CMAKE_MATCH_1 LESS 500 OR CMAKE_MATCH_2 LESS 20)
    fail("the labels are not drawn smooth: ${out}")
  endif()
else()
  fail("unknown mode")
endif()
