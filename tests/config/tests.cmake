# The padly-config tool's contract: output of show, a rewrite that leaves a complete file as it was, its
# answers to a missing file, a folder, a read-only file and bad arguments, and the reference's table of lines.
if(TARGET padly_tests_config AND EXISTS "${CMAKE_SOURCE_DIR}/tools/padly-config/CMakeLists.txt")
  foreach(mode show rewrite missing directory readonly docs usage which)
    add_test(NAME padly_config_${mode}
             COMMAND "${CMAKE_COMMAND}" "-DTOOL=$<TARGET_FILE:padly-config>" "-DSOURCE=${CMAKE_SOURCE_DIR}"
                     "-DWORK=${CMAKE_BINARY_DIR}/padly-config-check/${mode}" -DMODE=${mode}
                     -P "${CMAKE_CURRENT_LIST_DIR}/padly_config_check.cmake")
  endforeach()
endif()

# The configuration layer looks only down, at the platform: it takes what it needs as parameters.
add_test(NAME config_includes_only_lower_layers
         COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${CMAKE_SOURCE_DIR}" -P "${CMAKE_CURRENT_LIST_DIR}/config_layer_check.cmake")
