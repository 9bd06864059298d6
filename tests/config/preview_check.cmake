# padly-config preview against the placement arithmetic. Included by tests.cmake it registers the checks; run
# with -P (-DTOOL=<padly-config> -DPROBE=<preview_probe> -DSOURCE=<repository> -DWORK=<scratch folder>
# -DMODE=placement|errors) it is the check.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  if(TARGET padly_tests_config AND EXISTS "${CMAKE_SOURCE_DIR}/tools/padly-config/CMakeLists.txt")
    add_executable(padly_preview_probe "${CMAKE_CURRENT_LIST_DIR}/preview_probe/preview_probe.cpp")
    target_link_libraries(padly_preview_probe PRIVATE padly_native)
    foreach(mode placement errors)
      add_test(NAME padly_config_preview_${mode}
               COMMAND "${CMAKE_COMMAND}" "-DTOOL=$<TARGET_FILE:padly-config>"
                       "-DPROBE=$<TARGET_FILE:padly_preview_probe>" "-DSOURCE=${CMAKE_SOURCE_DIR}"
                       "-DWORK=${CMAKE_BINARY_DIR}/padly-config-check/preview-${mode}" -DMODE=${mode}
                       -P "${CMAKE_CURRENT_LIST_FILE}")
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
  foreach(case
      "${good}|--out PNG is missing"
      "--screen;0x5;${good};--out;${WORK}/a.png|--screen takes WIDTHxHEIGHT"
      "--screen;9000x100;${good};--out;${WORK}/a.png|--screen takes WIDTHxHEIGHT"
      "--skins;101;${good};--out;${WORK}/a.png|--skins takes a count"
      "--dpi;0;${good};--out;${WORK}/a.png|--dpi takes a DPI"
      "--out|unexpected argument '--out'"
      "${good};${good};--out;${WORK}/a.png|unexpected argument"
      "${WORK}/nowhere/options.txt;--out;${WORK}/a.png|cannot open [^\n]*nowhere/options.txt"
      "${good};--out;${WORK}/no/such/folder/a.png|cannot write [^\n]*no/such/folder/a.png")
    string(REPLACE "|" ";" case "${case}")
    list(LENGTH case n)
    math(EXPR last "${n} - 1")
    list(GET case ${last} message)
    list(REMOVE_AT case ${last})
    execute_process(COMMAND "${TOOL}" preview ${case} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "${message}")
      fail("arguments '${case}': exit ${rc}, stderr '${err}'")
    endif()
  endforeach()
  if(EXISTS "${WORK}/a.png")
    fail("a picture was written for bad arguments")
  endif()
else()
  fail("unknown mode")
endif()
