# The padly-config tool's contract: output of show, a rewrite that leaves a complete file as it was, and
# its answers to a missing file and to bad arguments.
if(TARGET padly_tests_config AND EXISTS "${CMAKE_SOURCE_DIR}/tools/padly-config/CMakeLists.txt")
  foreach(mode show rewrite missing usage)
    add_test(NAME padly_config_${mode}
             COMMAND "${CMAKE_COMMAND}" "-DTOOL=$<TARGET_FILE:padly-config>" "-DSOURCE=${CMAKE_SOURCE_DIR}"
                     "-DWORK=${CMAKE_BINARY_DIR}/padly-config-check/${mode}" -DMODE=${mode}
                     -P "${CMAKE_CURRENT_LIST_DIR}/padly_config_check.cmake")
  endforeach()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/preview_check.cmake")
