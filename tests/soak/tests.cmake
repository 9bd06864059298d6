# The soak run: a million frames of random touches, function-button episodes and a layout file's controls in the
# normal test run, as two runs of half a million frames from two seeds (each about 3 s, side by side under
# ctest -j); longer runs with --frames, other sequences with --seed.
add_executable(padly_soak "${CMAKE_CURRENT_LIST_DIR}/driver/soak.cpp")
# The logic's objects are linked directly: an object library does not pass them on through padly_native.
target_link_libraries(padly_soak PRIVATE padly_logic padly_native)
target_compile_definitions(padly_soak PRIVATE PADLY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
foreach(_soak_seed 20240611 20270104)
  add_test(NAME padly_soak_half_million_frames_${_soak_seed} COMMAND padly_soak --frames 500000 --seed ${_soak_seed})
  set_tests_properties(padly_soak_half_million_frames_${_soak_seed} PROPERTIES TIMEOUT 120)
endforeach()
