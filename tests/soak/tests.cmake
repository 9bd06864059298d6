# The soak run: a million frames of random touches and function-button episodes in the normal test run (about
# 7 s); longer runs with --frames, other sequences with --seed.
add_executable(padly_soak "${CMAKE_CURRENT_LIST_DIR}/driver/soak.cpp")
# The logic's objects are linked directly: an object library does not pass them on through padly_native.
target_link_libraries(padly_soak PRIVATE padly_logic padly_native)
target_compile_definitions(padly_soak PRIVATE PADLY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_test(NAME padly_soak_million_frames COMMAND padly_soak --frames 1000000)
set_tests_properties(padly_soak_million_frames PROPERTIES TIMEOUT 120)
