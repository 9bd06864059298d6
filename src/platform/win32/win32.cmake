# The real Windows program: the Win32 backend, its resources and padly.exe. Included by the top level in the
# mingw-w64 cross builds.
enable_language(RC)
set(PADLY_WIN32_DIR "${CMAKE_SOURCE_DIR}/src/platform/win32")

# Artwork comes from res/; a build made before it exists gets plain stand-ins in the build folder.
set(PADLY_ICON_FILE "${CMAKE_SOURCE_DIR}/res/padly.ico")
set(PADLY_SKIN_FILE "${CMAKE_SOURCE_DIR}/res/skin.bmp")
if(NOT EXISTS "${PADLY_ICON_FILE}" OR NOT EXISTS "${PADLY_SKIN_FILE}")
  set(_interim "${CMAKE_BINARY_DIR}/interim-art")
  file(MAKE_DIRECTORY "${_interim}")
  find_program(PADLY_PYTHON NAMES python3 python REQUIRED)
  execute_process(COMMAND "${PADLY_PYTHON}" "${PADLY_WIN32_DIR}/interim_art.py" "${_interim}/skin.bmp"
                          "${_interim}/padly.ico" RESULT_VARIABLE _art_result)
  if(NOT _art_result EQUAL 0)
    message(FATAL_ERROR "could not write the stand-in artwork")
  endif()
  if(NOT EXISTS "${PADLY_ICON_FILE}")
    set(PADLY_ICON_FILE "${_interim}/padly.ico")
  endif()
  if(NOT EXISTS "${PADLY_SKIN_FILE}")
    set(PADLY_SKIN_FILE "${_interim}/skin.bmp")
  endif()
endif()
set(PADLY_MANIFEST_FILE "${PADLY_WIN32_DIR}/padly.manifest")
configure_file("${PADLY_WIN32_DIR}/padly.rc.in" "${CMAKE_BINARY_DIR}/padly.rc" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PADLY_ICON_FILE}" "${PADLY_SKIN_FILE}")
set(PADLY_RESOURCE_FILE "${CMAKE_BINARY_DIR}/padly.rc")
set_source_files_properties("${PADLY_RESOURCE_FILE}" PROPERTIES
  OBJECT_DEPENDS "${PADLY_ICON_FILE};${PADLY_SKIN_FILE};${PADLY_MANIFEST_FILE}")

add_library(padly_win32 STATIC
  "${PADLY_WIN32_DIR}/win32_platform.cpp"
  "${PADLY_WIN32_DIR}/win32_drawing.cpp"
  "${PADLY_WIN32_DIR}/win32_text.cpp"
  "${PADLY_WIN32_DIR}/win32_system.cpp"
  "${PADLY_WIN32_DIR}/win_constants_check.cpp")
target_include_directories(padly_win32 PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_compile_definitions(padly_win32 PUBLIC UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00
                                              WINVER=0x0A00)
target_link_libraries(padly_win32 PUBLIC gdiplus msimg32 imm32 winmm ole32 uuid shell32 shlwapi gdi32 user32)
target_link_libraries(padly_win32 PUBLIC wtsapi32 advapi32)

add_executable(padly WIN32 "${PADLY_WIN32_DIR}/win_main.cpp" "${PADLY_RESOURCE_FILE}")
# Sections aligned to pages in the file, so that the system can map the code and data of the image from the
# file instead of copying them into private memory, and no symbol or debugging sections to map.
target_link_options(padly PRIVATE -municode -s -Wl,--file-alignment,4096)
target_link_libraries(padly PRIVATE padly_logic padly_win32)
set_target_properties(padly PROPERTIES OUTPUT_NAME padly)
