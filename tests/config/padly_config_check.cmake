# Runs padly-config the way a script would and checks its contract.
# -DTOOL=<padly-config> -DSOURCE=<repository> -DWORK=<scratch folder>
# -DMODE=show|rewrite|missing|directory|devices|readonly|docs|usage|which|layout
# Exit codes: 0 done, 1 a file could not be written, 2 a wrong command line, 3 a file that cannot be read.
function(fail message)
  message(FATAL_ERROR "${MODE}: ${message}")
endfunction()

set(shipped "${SOURCE}/sys/options.txt")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/sys")

if(MODE STREQUAL "show")
  execute_process(COMMAND "${TOOL}" show "${shipped}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("exit ${rc}: ${err}")
  endif()
  string(REGEX MATCHALL "[^\n]*\n" lines "${out}")
  list(LENGTH lines count)
  # 26 values read, menuScale, 11 derived, 13 key rows, 13 key name rows, the layout file (none), no warning
  if(NOT count EQUAL 65)
    fail("expected 65 lines, got ${count}:\n${out}")
  endif()
  list(GET lines 0 first)
  list(GET lines 18 scale)
  list(GET lines 20 labels)
  list(GET lines 21 display)
  list(GET lines 22 toggles)
  list(GET lines 25 autohide)
  list(GET lines 37 last)
  list(GET lines 38 row1)
  list(GET lines 51 names1)
  foreach(pair "${first}|loopSleepDivisor 1\n" "${scale}|menuScale 1.107692\n" "${labels}|keyLabels 1\n"
               "${display}|displayScale 1\n" "${toggles}|toggleButtons\n" "${autohide}|autoHide 6\n"
               "${last}|rightPadTop 685\n" "${row1}|keyRow 1 38 0 0\n" "${names1}|keyNames 1 UP (none) (none)\n")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 got)
    list(GET pair 1 want)
    if(NOT got STREQUAL want)
      fail("expected '${want}', got '${got}'")
    endif()
  endforeach()
  # A small screen and a value out of range show up as warnings at the end. (CMake's file() drops the
  # CRs; the tool reads LF line ends alike.)
  file(READ "${shipped}" text)
  string(REPLACE "\n180\n" "\n0\n" text "${text}")
  file(WRITE "${WORK}/sys/options.txt" "${text}")
  execute_process(COMMAND "${TOOL}" show --screen 800x600 --skins 2 "${WORK}/sys/options.txt"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "\nmenuSize 600\n" OR NOT out MATCHES "\nwarning: line 28: padAlpha 0 is out of range, 255 used\nwarning: line 62: menuSize 720 is out of range, 600 used\n$")
    fail("small screen: exit ${rc}\n${out}")
  endif()
  # At 150 % the lengths are half as many pixels again; the file's other values stay.
  execute_process(COMMAND "${TOOL}" show --dpi 144 "${shipped}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "\npadSize 450\ndeadZone 10\ncenterZone 45\n" OR NOT out MATCHES "\nmenuSize 1080\n"
     OR out MATCHES "warning")
    fail("144 DPI: exit ${rc}\n${out}")
  endif()
  # A pad far larger than the screen is held to what fits it, and said so.
  string(REPLACE "\n300\n" "\n10000\n" text "${text}")
  file(WRITE "${WORK}/sys/options.txt" "${text}")
  execute_process(COMMAND "${TOOL}" show "${WORK}/sys/options.txt" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "\npadSize 864\n" OR NOT out MATCHES "\nwarning: line 10: padSize 10000 is out of range, 864 used\n")
    fail("large pad: exit ${rc}\n${out}")
  endif()
  # A misspelt key of key row 6 (the file's line 39 counted from 0) is named by the line an editor shows.
  file(READ "${shipped}" text)
  string(REPLACE "\na    \n" "\nA    \n" text "${text}")
  file(WRITE "${WORK}/sys/options.txt" "${text}")
  execute_process(COMMAND "${TOOL}" show "${WORK}/sys/options.txt" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "\nwarning: line 40 \\(key row 6\\): \"A\" is not a key name; did you mean \"a\"\\?\n$")
    fail("a misspelt key: exit ${rc}\n${out}")
  endif()
  # Without --screen and --dpi the tool says which screen it laid the file out for.
  if(NOT err MATCHES "^note: laid out for a 1920 x 1080 screen at 96 DPI \\(assumed; --screen WxH and --dpi N give the tablet's\\)\n$")
    fail("no note of the assumed screen: '${err}'")
  endif()
elseif(MODE STREQUAL "which")
  # The profile of a program when its file is there (found without case), else the default; a profile reads
  # as the default does.
  file(COPY "${shipped}" DESTINATION "${WORK}/sys")
  file(COPY "${shipped}" DESTINATION "${WORK}/sys/profiles")
  file(RENAME "${WORK}/sys/profiles/options.txt" "${WORK}/sys/profiles/game.exe.txt")
  file(MAKE_DIRECTORY "${WORK}/sys/profiles/folder.exe.txt")
  foreach(pair "Game.EXE|sys/profiles/game.exe.txt" "notepad.exe|sys/options.txt" "folder.exe|sys/options.txt")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 program)
    list(GET pair 1 want)
    execute_process(COMMAND "${TOOL}" which "${program}" WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc
                    OUTPUT_VARIABLE out)
    if(NOT rc EQUAL 0 OR NOT out STREQUAL "${want}\n")
      fail("${program}: exit ${rc}, '${out}' instead of '${want}'")
    endif()
  endforeach()
  execute_process(COMMAND "${TOOL}" which "..\\x" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL ""
     OR NOT err MATCHES "^padly-config: a program name cannot hold a folder: '\\.\\.\\\\x'\n  [^\n]*game\\.exe\n$")
    fail("a name with a folder part: exit ${rc}, stderr '${err}'")
  endif()
  execute_process(COMMAND "${TOOL}" show sys/profiles/game.exe.txt WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE profile)
  execute_process(COMMAND "${TOOL}" show sys/options.txt WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE default)
  if(profile STREQUAL "" OR NOT profile STREQUAL default)
    fail("the profile does not read as the default:\n${profile}")
  endif()
elseif(MODE STREQUAL "layout")
  # The layout file an options file (or a profile) names, in the sys/layouts beside it wherever show runs: its
  # controls with their boxes for the screen and DPI given, after the key rows; its warnings with their lines
  # after the options file's.
  file(READ "${shipped}" text)
  string(REGEX REPLACE "(empty for none\\)\r?\n)\r?\n$" "\\1pad.toml\r\n" named "${text}")
  file(WRITE "${WORK}/sys/options.txt" "${named}")
  file(WRITE "${WORK}/sys/profiles/game.exe.txt" "${named}")
  file(WRITE "${WORK}/sys/layouts/pad.toml"
       "# two buttons\n[[control]]\nanchor = \"bottom-right\"\nx = 20\ny = 10\nwidth = 80\nkeys = \"CTRL s\"\n"
       "label = \"Save\"\n\n[[control]]\nanchor = \"top-left\"\nx = 5000\nheight = 40\nkeys = \"m nokey\"\n")
  string(CONCAT want "layoutFile pad.toml\ncontrol 0 line 2 button bottom-right box 1130 665 120 120 keys 17 83 label Save\n"
           "control 1 line 10 button top-left box 1160 0 120 60 keys 77 label M\n"
           "warning: line 62: menuSize 720 is out of range, 533 used\n"
           "warning: sys/layouts/pad.toml line 10: the control would lie off the 1280 x 800 screen; placed where it shows\n"
           "warning: sys/layouts/pad.toml line 14: keys: \"nokey\" is not a key name, skipped\n")
  foreach(file "${WORK}/sys/options.txt" "${WORK}/sys/profiles/game.exe.txt")
    execute_process(COMMAND "${TOOL}" show --screen 1280x800 --dpi 144 "${file}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
    string(FIND "${out}" "layoutFile" at)
    if(at LESS 0)
      fail("${file}: no layout in\n${out}")
    endif()
    string(SUBSTRING "${out}" ${at} -1 tail)
    if(NOT rc EQUAL 0 OR NOT tail STREQUAL want OR NOT out MATCHES "\nkeyNames 13 SHIFT \\(none\\) \\(none\\)\nlayoutFile")
      fail("${file}: exit ${rc}, expected\n${want}got\n${tail}")
    endif()
  endforeach()
  # Every kind lists what it sends beyond its keys.
  file(WRITE "${WORK}/sys/layouts/pad.toml"
       "[[control]]\nanchor = \"top\"\nsequence = [\"CTRL c\", 40, \"ENTER\"]\n"
       "[[control]]\nkind = \"dpad\"\nanchor = \"left\"\nkeys = [\"w\", \"s\", \"a\", \"d SHIFT\"]\n"
       "[[control]]\nkind = \"touchpad\"\nanchor = \"right\"\nsensitivityY = 0.5\ntap = \"left\"\n"
       "[[control]]\nkind = \"mouse\"\nanchor = \"center\"\nwheel = \"down\"\n"
       "[[control]]\nkind = \"ring\"\nanchor = \"bottom\"\nkeys = [\"N1\", \"N2\"]\ntap = \"TAB\"\n"
       "[[control]]\nkind = \"layer\"\nanchor = \"top-left\"\nto = 2\nmode = \"hold\"\n")
  execute_process(COMMAND "${TOOL}" show --screen 1280x800 --dpi 96 "${WORK}/sys/options.txt" OUTPUT_VARIABLE out)
  foreach(line "keys none sequence 17\\+67 40ms 13 label CTRL C\\.\\.\\."
               "keys none chords 87 83 65 68\\+16 label \n"
               "keys none sensitivity 1 0\\.5 acceleration 0 tap left label \n"
               "keys none wheel down label Wheel down" "keys none chords 49 50 hold 250 tap 9 label 1\\.\\.\\."
               "keys none to 2 hold label L2")
    if(NOT out MATCHES "${line}")
      fail("every kind: no '${line}' in\n${out}")
    endif()
  endforeach()
  file(WRITE "${WORK}/sys/layouts/pad.toml"
       "# two buttons\n[[control]]\nanchor = \"bottom-right\"\nx = 20\ny = 10\nwidth = 80\nkeys = \"CTRL s\"\n"
       "label = \"Save\"\n\n[[control]]\nanchor = \"top-left\"\nx = 5000\nheight = 40\nkeys = \"m nokey\"\n")
  # Pixels as lengths: the boxes are the file's numbers.
  string(REGEX REPLACE "\r?\n1\r?\nButtons that latch" "\r\n0\r\nButtons that latch" pixels "${named}")
  file(WRITE "${WORK}/sys/options.txt" "${pixels}")
  execute_process(COMMAND "${TOOL}" show --screen 1280x800 --dpi 144 "${WORK}/sys/options.txt" OUTPUT_VARIABLE out)
  if(NOT out MATCHES "\ndisplayScale 0\n" OR NOT out MATCHES "\ncontrol 0 line 2 button bottom-right box 1180 710 80 80 ")
    fail("pixels:\n${out}")
  endif()
  # A name with a folder is none, and said so for its line; a file that is not there is one warning.
  string(REGEX REPLACE "(empty for none\\)\r?\n)\r?\n$" "\\1../pad.toml\r\n" text2 "${text}")
  file(WRITE "${WORK}/sys/options.txt" "${text2}")
  execute_process(COMMAND "${TOOL}" show "${WORK}/sys/options.txt" OUTPUT_VARIABLE out)
  if(NOT out MATCHES "\nlayoutFile\nwarning: line 78: layoutFile \\.\\./pad\\.toml is no file name in sys/layouts[^\n]*\n$")
    fail("a name with a folder:\n${out}")
  endif()
  file(REMOVE "${WORK}/sys/layouts/pad.toml")
  file(WRITE "${WORK}/sys/options.txt" "${named}")
  execute_process(COMMAND "${TOOL}" show "${WORK}/sys/options.txt" OUTPUT_VARIABLE out)
  if(NOT out MATCHES "\nlayoutFile pad\\.toml\nwarning: sys/layouts/pad\\.toml cannot be read: no controls of the layout\n$")
    fail("a layout file that is not there:\n${out}")
  endif()
elseif(MODE STREQUAL "rewrite")
  file(COPY "${shipped}" DESTINATION "${WORK}/sys")
  execute_process(COMMAND "${TOOL}" rewrite WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("exit ${rc}: ${err}")
  endif()
  # It says which screen it fitted the values to, and that it was not told.
  if(NOT out STREQUAL "rewrite: for a 1920 x 1080 screen (assumed; --screen WxH gives the tablet's) and 0 skin files (assumed; --skins N gives their number)\n")
    fail("the screen assumed is not said: '${out}'")
  endif()
  file(SHA256 "${shipped}" before)
  file(SHA256 "${WORK}/sys/options.txt" after)
  if(NOT before STREQUAL after)
    fail("the shipped file changed when written back")
  endif()
  if(EXISTS "${WORK}/sys/options.txt.new")
    fail("a temporary file was left behind")
  endif()
  # On a small screen the values that change are warned about first, as show warns, and the screen is named.
  execute_process(COMMAND "${TOOL}" rewrite --screen 800x600 --skins 1 WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0
     OR NOT out STREQUAL "warning: line 62: menuSize 720 is out of range, 600 used\nrewrite: for a 800 x 600 screen and 1 skin files\n")
    fail("small screen: exit ${rc}, stdout '${out}', stderr '${err}'")
  endif()
  file(STRINGS "${WORK}/sys/options.txt" lines)
  list(GET lines 61 menu)
  if(NOT menu MATCHES "^600\r?$")
    fail("the menu size written for the small screen is '${menu}'")
  endif()
elseif(MODE STREQUAL "missing")
  execute_process(COMMAND "${TOOL}" show "${WORK}/nowhere/options.txt" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 3 OR NOT out STREQUAL ""
     OR NOT err MATCHES "^padly-config: cannot open [^\n]*nowhere/options.txt: there is no such file\n  [^\n]+\n$")
    fail("exit ${rc}, stdout '${out}', stderr '${err}'")
  endif()
  # A file larger than any options file is refused with that reason (a sparse file: no disk is used).
  execute_process(COMMAND truncate -s 65M "${WORK}/huge.txt")
  execute_process(COMMAND "${TOOL}" show "${WORK}/huge.txt" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE "${WORK}/huge.txt")
  if(NOT rc EQUAL 3 OR NOT out STREQUAL "" OR NOT err MATCHES "^padly-config: cannot open [^\n]*huge.txt: it is larger than 64 MiB")
    fail("a huge file: exit ${rc}, stderr '${err}'")
  endif()
  # Without a file named, the hint is to run it where sys/ is.
  execute_process(COMMAND "${TOOL}" rewrite WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 3 OR NOT err MATCHES "^padly-config: cannot open sys/options.txt: there is no such file\n  [^\n]*sys/[^\n]*\n$"
     OR EXISTS "${WORK}/sys/options.txt")
    fail("rewrite of a missing file: exit ${rc}, stderr '${err}'")
  endif()
  # A file in an encoding that is not read is refused with that reason, and never written over.
  file(MAKE_DIRECTORY "${WORK}/sys")
  execute_process(COMMAND printf "\\377\\376\\000\\0001\\000\\000\\000" OUTPUT_FILE "${WORK}/sys/options.txt")
  file(SHA256 "${WORK}/sys/options.txt" before)
  execute_process(COMMAND "${TOOL}" rewrite WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  file(SHA256 "${WORK}/sys/options.txt" after)
  file(REMOVE "${WORK}/sys/options.txt")
  if(NOT rc EQUAL 3 OR NOT err MATCHES "cannot open sys/options.txt: it is saved in UTF-32" OR NOT before STREQUAL after)
    fail("rewrite of a UTF-32 file: exit ${rc}, stderr '${err}'")
  endif()
elseif(MODE STREQUAL "directory")
  # A folder where the file should be is no empty file: nothing is shown, nothing is written.
  file(MAKE_DIRECTORY "${WORK}/sys/options.txt")
  execute_process(COMMAND "${TOOL}" show "${WORK}/sys" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 3 OR NOT out STREQUAL "" OR NOT err MATCHES "^padly-config: cannot open [^\n]*sys: it is a folder, not a file\n  [^\n]+\n$")
    fail("show of a folder: exit ${rc}, stdout '${out}', stderr '${err}'")
  endif()
  execute_process(COMMAND "${TOOL}" rewrite WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  file(GLOB inside "${WORK}/sys/options.txt/*")
  if(NOT rc EQUAL 3 OR NOT err MATCHES "cannot open sys/options.txt" OR NOT IS_DIRECTORY "${WORK}/sys/options.txt"
     OR inside)
    fail("rewrite of a folder: exit ${rc}, stderr '${err}'")
  endif()
elseif(MODE STREQUAL "devices")
  # A device or a pipe is no options file, however it is named: every command answers as for a missing
  # file, at once, and writes nothing. (The time-out turns a read without end into a failure.)
  execute_process(COMMAND mkfifo "${WORK}/pipe.txt" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("mkfifo: exit ${rc}")
  endif()
  file(CREATE_LINK /dev/zero "${WORK}/sys/options.txt" SYMBOLIC)
  execute_process(COMMAND "${TOOL}" show "${WORK}/nowhere.txt" RESULT_VARIABLE missing_rc OUTPUT_QUIET ERROR_QUIET)
  foreach(case "show;/dev/zero" "show;${WORK}/pipe.txt" "show;${WORK}/sys/options.txt" "rewrite;/dev/zero"
               "rewrite;${WORK}/pipe.txt" "rewrite;${WORK}/sys/options.txt" "preview;/dev/zero;--out;${WORK}/a.png"
               "preview;${WORK}/pipe.txt;--out;${WORK}/a.png" "preview;${WORK}/sys/options.txt;--out;${WORK}/a.png")
    list(GET case 1 file)
    execute_process(COMMAND "${TOOL}" ${case} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(NOT rc STREQUAL missing_rc OR NOT out STREQUAL "" OR NOT err MATCHES "cannot open ${file}: ")
      fail("${case}: exit ${rc} (a missing file: ${missing_rc}), stderr '${err}'")
    endif()
  endforeach()
  if(EXISTS "${WORK}/a.png" OR NOT IS_SYMLINK "${WORK}/sys/options.txt")
    fail("something was written")
  endif()
elseif(MODE STREQUAL "readonly")
  # A read-only file is refused with a message and left as it was, mark and all.
  file(READ "${shipped}" text)
  string(REGEX REPLACE "\n300(\r?)\n" "\n48 pixels\\1\n" text "${text}")
  file(WRITE "${WORK}/options.txt" "${text}")
  file(COPY "${WORK}/options.txt" DESTINATION "${WORK}/sys" FILE_PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
  execute_process(COMMAND "${TOOL}" rewrite WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  file(SHA256 "${WORK}/options.txt" before)
  file(SHA256 "${WORK}/sys/options.txt" after)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "^padly-config: cannot write sys/options.txt: the file is read-only\n  [^\n]+\n$"
     OR NOT before STREQUAL after)
    fail("rewrite of a read-only file: exit ${rc}, stderr '${err}'")
  endif()
  execute_process(COMMAND stat -c %a "${WORK}/sys/options.txt" OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT mode STREQUAL "444")
    fail("the read-only mark was lost: mode ${mode}")
  endif()
elseif(MODE STREQUAL "docs")
  # The reference's table of lines is the options table as padly-config prints it.
  execute_process(COMMAND "${TOOL}" table RESULT_VARIABLE rc OUTPUT_VARIABLE table ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("exit ${rc}: ${err}")
  endif()
  file(READ "${SOURCE}/docs/options.md" docs)
  # It says first how it counts the lines.
  string(FIND "${docs}" "Lines are counted from 0 here" at)
  string(FIND "${docs}" "| line | editor's line | value |" table_at)
  if(at LESS 0 OR table_at LESS at)
    fail("docs/options.md has no table of lines with its note on counting")
  endif()
  string(SUBSTRING "${docs}" ${table_at} -1 rest)
  string(FIND "${rest}" "\n\n" end)
  math(EXPR end "${table_at} - ${at} + ${end} + 1")
  string(SUBSTRING "${docs}" ${at} ${end} documented)
  if(NOT documented STREQUAL table)
    file(WRITE "${WORK}/table.md" "${table}")
    file(WRITE "${WORK}/documented.md" "${documented}")
    execute_process(COMMAND diff "${WORK}/documented.md" "${WORK}/table.md" OUTPUT_VARIABLE delta)
    fail("docs/options.md's table of lines is not the options table (padly-config table):\n${delta}")
  endif()
elseif(MODE STREQUAL "usage")
  # Each mistake is named first, then one line says what to do; nothing goes to standard output.
  foreach(case "|no command given" "list|unknown command 'list'" "table;x|table takes no arguments, not 'x'"
               "show;--screen;1920|--screen takes WIDTHxHEIGHT, each 1 to 100000, not '1920'"
               "show;--screen;0x5|--screen takes WIDTHxHEIGHT" "show;--screen|--screen needs the screen's size"
               "show;--skins;-1|--skins takes a count from 0 to 100, not '-1'"
               "show;--dpi;0|--dpi takes a DPI from 24 to 2400, not '0'" "show;--dpi|--dpi needs the display's DPI" "show;a;b|one FILE at a time, not 'a' and 'b'"
               "show;--verbose|unknown option '--verbose'" "which|which needs the PROGRAM"
               "which;a.exe;b.exe|which takes one PROGRAM")
    string(REPLACE "|" ";" case "${case}")
    list(POP_BACK case message)
    execute_process(COMMAND "${TOOL}" ${case} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^padly-config: ${message}[^\n]*\n  [^\n]+\n$")
      fail("arguments '${case}': exit ${rc}, stdout '${out}', stderr '${err}'")
    endif()
  endforeach()
  # Asked for, the usage is the answer: on standard output, with the exit codes, and exit 0.
  foreach(args "--help" "-h" "show;--help" "preview;--help")
    execute_process(COMMAND "${TOOL}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "^usage: padly-config show"
       OR NOT out MATCHES "\nexit codes: 0 done; 1 [^\n]*; 2 [^\n]*; 3 [^\n]*\n$")
      fail("'${args}': exit ${rc}, stderr '${err}', stdout '${out}'")
    endif()
  endforeach()
else()
  fail("unknown mode")
endif()
