# The bitmap test files as a program, and the check that the PNG reader inflates with zlib: its object calls
# zlib's inflate and holds no inflater of its own (no Huffman decoding, no Adler-32). Run with -P (-DNM=<nm>
# -DOBJECTS=<padly_logic's objects>) this file is the check.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  # The bitmap test files as files, for the fuzz target's seeds and the preview's check.
  add_executable(padly_bmp_fixtures "${CMAKE_CURRENT_LIST_DIR}/bmp_fixtures/bmp_fixtures.cpp")
  target_include_directories(padly_bmp_fixtures PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
  add_test(NAME png_reader_inflates_with_zlib
           COMMAND "${CMAKE_COMMAND}" "-DNM=${CMAKE_NM}" "-DOBJECTS=$<TARGET_OBJECTS:padly_logic>"
                   -P "${CMAKE_CURRENT_LIST_FILE}")
  set_tests_properties(png_reader_inflates_with_zlib PROPERTIES TIMEOUT 20)
  return()
endif()

set(object "")
foreach(candidate IN LISTS OBJECTS)
  if(candidate MATCHES "/png_decode\\.cpp\\.o(bj)?$")
    set(object "${candidate}")
  endif()
endforeach()
if(NOT object)
  message(FATAL_ERROR "no object of png_decode.cpp among ${OBJECTS}")
endif()
execute_process(COMMAND "${NM}" -C "${object}" RESULT_VARIABLE rc OUTPUT_VARIABLE symbols)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} ${object}: exit ${rc}")
endif()
if(NOT symbols MATCHES "\n *U inflate\n")
  message(FATAL_ERROR "png_decode.cpp does not call zlib's inflate:\n${symbols}")
endif()
string(REGEX MATCHALL "\n[0-9a-f]+ [tTwW] [^\n]*([Ii]nflat|[Hh]uffman|[Aa]dler)[^\n]*" own "${symbols}")
if(own)
  message(FATAL_ERROR "png_decode.cpp defines an inflater of its own:${own}")
endif()
