# padly-sim scripts against their expected frames and key events (and, where a script has one, the options
# file it leaves behind). A script names its own options file with "#@ options NAME"; pads200 otherwise.
if(EXISTS "${CMAKE_SOURCE_DIR}/tools/padly-sim/CMakeLists.txt")
  file(GLOB _padly_sim_scripts CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/scripts/*.sim")
  foreach(_script IN LISTS _padly_sim_scripts)
    get_filename_component(_name "${_script}" NAME_WE)
    add_test(NAME padly_sim_${_name}
             COMMAND "${CMAKE_COMMAND}" -DPADLY_SIM=$<TARGET_FILE:padly-sim> -DSCRIPT=${_script}
                     -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/scripts/${_name}.expected
                     -DOPTIONS=${CMAKE_CURRENT_LIST_DIR}/scripts/pads200.options
                     -DWORKDIR=${CMAKE_BINARY_DIR}/sim_scripts/${_name}
                     -P ${CMAKE_CURRENT_LIST_DIR}/run_sim_script.cmake)
    set_tests_properties(padly_sim_${_name} PROPERTIES TIMEOUT 20)
  endforeach()
  add_test(NAME padly_sim_malformed_line
           COMMAND "${CMAKE_COMMAND}" -DPADLY_SIM=$<TARGET_FILE:padly-sim> -DWORKDIR=${CMAKE_BINARY_DIR}/sim_scripts/malformed
                   -P ${CMAKE_CURRENT_LIST_DIR}/malformed.cmake)
  set_tests_properties(padly_sim_malformed_line PROPERTIES TIMEOUT 20)
endif()
