# The maker's details shown in the information window, and the version
# information built into the program file. Set them when configuring, e.g.
#   cmake -S . -B build -DQF_MAKER_EMAIL=me@example.org
set(QF_MAKER_EMAIL "info@example.com" CACHE STRING "Maker's e-mail address (information window)")
set(QF_MAKER_URL "https://www.example.com/" CACHE STRING "Maker's web page (information window)")
set(QF_RIGHTS_NOTICE "(C) 2026 Example Maker" CACHE STRING "Rights notice (information window)")
set(QF_FILE_VERSION "1.1.0.189" CACHE STRING "FileVersion in the program's version information")
set(QF_VERSION_LANGUAGE "0x0411" CACHE STRING "Language of the version information")
set(QF_VERSION_CODEPAGE "0x03A4" CACHE STRING "Code page of the version information")

# The details become C string literals in a generated header.
foreach(name QF_MAKER_EMAIL QF_MAKER_URL QF_RIGHTS_NOTICE)
  string(REPLACE "\\" "\\\\" escaped "${${name}}")
  string(REPLACE "\"" "\\\"" ${name}_LITERAL "${escaped}")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/ui/maker_details.h.in
               ${CMAKE_BINARY_DIR}/generated/ui/maker_details.h @ONLY)
target_include_directories(qf_ui_qt PUBLIC ${CMAKE_BINARY_DIR}/generated)

# The version block goes into the program file as an ELF section.
add_executable(make_version_source tools/make_version_source.cpp)
target_link_libraries(make_version_source PRIVATE qf_formats)
set(QF_VERSION_SOURCE ${CMAKE_BINARY_DIR}/generated/version_block.cpp)
# Rewritten only when a setting changes, so the block is made again then.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/version_settings.txt
     CONTENT "${QF_VERSION_LANGUAGE} ${QF_VERSION_CODEPAGE} ${QF_FILE_VERSION}\n")
add_custom_command(
  OUTPUT ${QF_VERSION_SOURCE}
  COMMAND make_version_source ${QF_VERSION_LANGUAGE} ${QF_VERSION_CODEPAGE}
          ${QF_FILE_VERSION} ${QF_VERSION_SOURCE}
  DEPENDS make_version_source ${CMAKE_BINARY_DIR}/generated/version_settings.txt
  COMMENT "Version information ${QF_FILE_VERSION}"
  VERBATIM)
target_sources(quadrafit PRIVATE ${QF_VERSION_SOURCE})
