# The Win32 backend's own tests (padly_tests_win32.exe) and the key receiver of the end-to-end test, both run
# under Wine by tests/e2e/run.sh.
if(NOT TARGET gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
endif()

file(GLOB PADLY_WIN32_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/win32/*.cpp")
add_executable(padly_tests_win32 ${PADLY_WIN32_TEST_SOURCES} "${PADLY_RESOURCE_FILE}")
target_include_directories(padly_tests_win32 PRIVATE "${CMAKE_SOURCE_DIR}/tests/win32")
# padly_logic for the logic that runs only in the Windows build's own compile (the layout files' TOML parser).
target_link_libraries(padly_tests_win32 PRIVATE padly_logic padly_win32 gtest gtest_main)

add_executable(padly_receiver WIN32 "${CMAKE_SOURCE_DIR}/tests/e2e/receiver.cpp")
target_compile_definitions(padly_receiver PRIVATE UNICODE _UNICODE)
target_link_options(padly_receiver PRIVATE -municode)
target_link_libraries(padly_receiver PRIVATE shell32 user32 gdi32 ole32 uuid)

# Times the composition of the pads on the real platform (docs/performance.md).
add_executable(padly_compose_probe "${CMAKE_SOURCE_DIR}/tests/e2e/compose_probe.cpp")
target_link_libraries(padly_compose_probe PRIVATE padly_logic padly_win32)

# The yardstick of tests/e2e/latency.sh: a key sent from the window's own button handlers.
add_executable(padly_reference_pad WIN32 "${CMAKE_SOURCE_DIR}/tests/e2e/reference_pad.cpp")
target_compile_definitions(padly_reference_pad PRIVATE UNICODE _UNICODE)
target_link_options(padly_reference_pad PRIVATE -municode)
target_link_libraries(padly_reference_pad PRIVATE shell32 user32 winmm)

# The yardstick of tests/e2e/sequence.sh: a sequence typed from the window's own button handler.
add_executable(padly_reference_sequence WIN32 "${CMAKE_SOURCE_DIR}/tests/e2e/reference_sequence.cpp")
target_compile_definitions(padly_reference_sequence PRIVATE UNICODE _UNICODE)
target_link_options(padly_reference_sequence PRIVATE -municode)
target_link_libraries(padly_reference_sequence PRIVATE shell32 user32 winmm)

# A layout file's touchpad zone on the real platform, and the smallest program sending the same moves
# (tests/e2e/touchpad.sh).
add_executable(padly_touchpad_probe "${CMAKE_SOURCE_DIR}/tests/e2e/touchpad_probe.cpp")
target_link_libraries(padly_touchpad_probe PRIVATE padly_logic padly_win32)
