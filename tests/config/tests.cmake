# The padly-config tool's contract: output of show, a rewrite that leaves a complete file as it was, its
# answers to a missing file, a folder, a device, a read-only file and bad arguments, and the reference's table
# of lines.
if(TARGET padly_tests_config AND EXISTS "${CMAKE_SOURCE_DIR}/tools/padly-config/CMakeLists.txt")
  foreach(mode show rewrite missing directory devices readonly docs usage which layout)
    add_test(NAME padly_config_${mode}
             COMMAND "${CMAKE_COMMAND}" "-DTOOL=$<TARGET_FILE:padly-config>" "-DSOURCE=${CMAKE_SOURCE_DIR}"
                     "-DWORK=${CMAKE_BINARY_DIR}/padly-config-check/${mode}" -DMODE=${mode}
                     -P "${CMAKE_CURRENT_LIST_DIR}/padly_config_check.cmake")
    set_tests_properties(padly_config_${mode} PROPERTIES TIMEOUT 20)
  endforeach()
endif()

# The layers look only down: the platform at the bottom (its backends included); config and launch on it; input
# on config (whose key rows it sends); the layout on config (the pads as data, derived from the settings); render; controls and the menu; the app that wires them. A lower layer takes
# what it needs as parameters. The program's entry (src/main.cpp) stands above them all and is in no layer.
set(_layer_rules "platform|app|config|controls|input|launch|layout|menu|render"
                 "config|app|controls|input|launch|layout|menu|render"
                 "launch|app|config|controls|input|layout|menu|render" "input|app|controls|launch|layout|menu|render"
                 "layout|app|controls|input|launch|menu|render" "render|app|controls|input|launch|menu"
                 "controls|app|launch|menu" "menu|app|controls|input|launch")
set(_layers "app")
foreach(layer IN LISTS _layer_rules)
  string(REPLACE "|" ";" folders "${layer}")
  list(POP_FRONT folders folder)
  list(JOIN folders "|" forbidden)
  list(APPEND _layers ${folder})
  add_test(NAME ${folder}_includes_only_lower_layers
           COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${CMAKE_SOURCE_DIR}" "-DLAYER=${folder}" "-DFORBIDDEN=${forbidden}"
                   -P "${CMAKE_SOURCE_DIR}/tests/support/layer_check.cmake")
  set_tests_properties(${folder}_includes_only_lower_layers PROPERTIES TIMEOUT 20)
endforeach()
# The app is the top and may look at every layer; any other folder of src/ needs a rule above.
list(JOIN _layers "|" _layers)
add_test(NAME every_source_folder_has_a_layer_rule
         COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${CMAKE_SOURCE_DIR}" "-DLAYERS=${_layers}"
                 -P "${CMAKE_SOURCE_DIR}/tests/support/layer_check.cmake")
set_tests_properties(every_source_folder_has_a_layer_rule PROPERTIES TIMEOUT 20)
include("${CMAKE_CURRENT_LIST_DIR}/preview_check.cmake")
