# The padly-config tool's contract: output of show, a rewrite that leaves a complete file as it was, its
# answers to a missing file, a folder, a device, a read-only file and bad arguments, and the reference's table
# of lines.
if(TARGET padly_tests_config AND EXISTS "${CMAKE_SOURCE_DIR}/tools/padly-config/CMakeLists.txt")
  foreach(mode show rewrite missing directory devices readonly docs usage which)
    add_test(NAME padly_config_${mode}
             COMMAND "${CMAKE_COMMAND}" "-DTOOL=$<TARGET_FILE:padly-config>" "-DSOURCE=${CMAKE_SOURCE_DIR}"
                     "-DWORK=${CMAKE_BINARY_DIR}/padly-config-check/${mode}" -DMODE=${mode}
                     -P "${CMAKE_CURRENT_LIST_DIR}/padly_config_check.cmake")
  endforeach()
endif()

# The layers look only down: the platform at the bottom; config and launch on it; input on config (whose key
# rows it sends); render; controls and the menu; the app that wires them. A lower layer takes what it needs as
# parameters.
foreach(layer IN ITEMS "platform|app|config|controls|input|launch|menu|render" "config|app|controls|input|launch|menu|render"
                       "launch|app|config|controls|input|menu|render" "input|app|controls|launch|menu|render"
                       "render|app|controls|input|launch|menu" "controls|app|launch|menu"
                       "menu|app|controls|input|launch")
  string(REPLACE "|" ";" folders "${layer}")
  list(POP_FRONT folders folder)
  list(JOIN folders "|" forbidden)
  add_test(NAME ${folder}_includes_only_lower_layers
           COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${CMAKE_SOURCE_DIR}" "-DLAYER=${folder}" "-DFORBIDDEN=${forbidden}"
                   -P "${CMAKE_SOURCE_DIR}/tests/support/layer_check.cmake")
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/preview_check.cmake")
