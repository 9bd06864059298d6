# toml++ (Debian's libtomlplusplus-dev) reads the layout files, header-only in every build and without
# exceptions: the errors come back as values with their line. The cross builds see the headers through a folder
# of their own that holds only a link to /usr/include/toml++, since /usr/include itself would put glibc's
# headers before mingw-w64's.
set(PADLY_TOMLPP_HEADERS /usr/include/toml++)
if(NOT EXISTS "${PADLY_TOMLPP_HEADERS}/toml.h")
  message(FATAL_ERROR "toml++ is missing: install libtomlplusplus-dev (bash scripts/setup-deps.sh)")
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(_tomlpp_include "${CMAKE_BINARY_DIR}/tomlplusplus-include")
  file(MAKE_DIRECTORY "${_tomlpp_include}")
  file(CREATE_LINK "${PADLY_TOMLPP_HEADERS}" "${_tomlpp_include}/toml++" SYMBOLIC)
  target_include_directories(padly_logic SYSTEM PRIVATE "${_tomlpp_include}")
endif()
target_compile_definitions(padly_logic PRIVATE TOML_HEADER_ONLY=1 TOML_EXCEPTIONS=0 TOML_ENABLE_FORMATTERS=0)
