# The real Windows program: the Win32 backend, its resources and padly.exe. Included by the top level in the
# mingw-w64 cross builds.
enable_language(RC)
set(PADLY_WIN32_DIR "${CMAKE_SOURCE_DIR}/src/platform/win32")

# The artwork: the icon and the skin picture the resources carry (tools/artgen makes them).
set(PADLY_ICON_FILE "${CMAKE_SOURCE_DIR}/res/padly.ico")
set(PADLY_SKIN_FILE "${CMAKE_SOURCE_DIR}/res/skin.bmp")
set(PADLY_MANIFEST_FILE "${PADLY_WIN32_DIR}/padly.manifest")
configure_file("${PADLY_WIN32_DIR}/padly.rc.in" "${CMAKE_BINARY_DIR}/padly.rc" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PADLY_ICON_FILE}" "${PADLY_SKIN_FILE}")
set(PADLY_RESOURCE_FILE "${CMAKE_BINARY_DIR}/padly.rc")
set_source_files_properties("${PADLY_RESOURCE_FILE}" PROPERTIES
  OBJECT_DEPENDS "${PADLY_ICON_FILE};${PADLY_SKIN_FILE};${PADLY_MANIFEST_FILE}")

add_library(padly_win32 STATIC
  "${PADLY_WIN32_DIR}/win32_platform.cpp"
  "${PADLY_WIN32_DIR}/win32_input.cpp"
  "${PADLY_WIN32_DIR}/win32_files.cpp"
  "${PADLY_WIN32_DIR}/win32_folder_watch.cpp"
  "${PADLY_WIN32_DIR}/win32_drawing.cpp"
  "${PADLY_WIN32_DIR}/win32_text.cpp"
  "${PADLY_WIN32_DIR}/win32_system.cpp"
  "${PADLY_WIN32_DIR}/win32_profiles.cpp"
  "${PADLY_WIN32_DIR}/win32_watch.cpp"
  "${PADLY_WIN32_DIR}/win_constants_check.cpp"
  # Portable, in the logic's sources too: also here for the backend's own tests, which link no logic.
  "${CMAKE_SOURCE_DIR}/src/platform/cursor_tracker.cpp"
  "${CMAKE_SOURCE_DIR}/src/platform/png_decode.cpp"
  "${CMAKE_SOURCE_DIR}/src/platform/image_scale.cpp")
target_include_directories(padly_win32 PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_compile_definitions(padly_win32 PUBLIC UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00
                                              WINVER=0x0A00)
# ole32 (COM, for the shell's links) is looked up at run time, when a link is first read or written; the clock
# needs no winmm (whose audio and COM libraries Wine maps with it).
target_link_libraries(padly_win32 PUBLIC imm32 uuid shell32 gdi32 user32)
target_link_libraries(padly_win32 PUBLIC wtsapi32 advapi32)
target_link_libraries(padly_win32 PUBLIC ZLIB::ZLIB)

# The program's entry stands above every layer, at the top of src/.
add_executable(padly WIN32 "${CMAKE_SOURCE_DIR}/src/main.cpp" "${PADLY_RESOURCE_FILE}")
# Sections aligned to pages in the file, so that the system can map the code and data of the image from the
# file instead of copying them into private memory, and no symbol or debugging sections to map.
target_link_options(padly PRIVATE -municode -s -Wl,--file-alignment,4096)
target_link_libraries(padly PRIVATE padly_logic padly_win32)
set_target_properties(padly PROPERTIES OUTPUT_NAME padly)
