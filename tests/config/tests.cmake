# An object library's objects reach only the programs that link it directly, not those that get it through
# the padly_native interface library; until that changes, this program links the logic's objects itself.
get_target_property(_padly_native_links padly_native INTERFACE_LINK_LIBRARIES)
if(TARGET padly_tests_config AND "padly_logic" IN_LIST _padly_native_links)
  target_link_libraries(padly_tests_config PRIVATE padly_logic)
endif()
