# An object library's objects reach only the programs that link it directly, not those that get it through
# the padly_native interface library; until that changes, this program compiles the file lister itself.
get_target_property(_padly_native_links padly_native INTERFACE_LINK_LIBRARIES)
if("padly_logic" IN_LIST _padly_native_links)
  target_sources(padly_tests_launch PRIVATE "${CMAKE_SOURCE_DIR}/src/launch/companions.cpp")
  target_include_directories(padly_tests_launch PRIVATE "${CMAKE_SOURCE_DIR}/src")
endif()
