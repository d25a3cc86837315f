# The maker's details shown in the information window, and the version
# information built into the program file, for both editions. Set them when
# configuring, e.g.
#   cmake -S . -B build -DQF_MAKER_EMAIL=me@example.org
set(QF_MAKER_EMAIL "info@example.com" CACHE STRING "Maker's e-mail address (information window)")
set(QF_MAKER_URL "https://www.example.com/" CACHE STRING "Maker's web page (information window)")
set(QF_RIGHTS_NOTICE "(C) 2026 Example Maker" CACHE STRING "Rights notice (information window)")
set(QF_FILE_VERSION "1.1.0.189" CACHE STRING "FileVersion in the program's version information")
set(QF_VERSION_LANGUAGE "0x0411" CACHE STRING "Language of the version information")
set(QF_VERSION_CODEPAGE "0x03A4" CACHE STRING "Code page of the version information")

# The details become C string literals in a generated header, found under
# QF_GENERATED_DIR as "ui/maker_details.h".
set(QF_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
foreach(name QF_MAKER_EMAIL QF_MAKER_URL QF_RIGHTS_NOTICE)
  string(REPLACE "\\" "\\\\" escaped "${${name}}")
  string(REPLACE "\"" "\\\"" ${name}_LITERAL "${escaped}")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/ui/maker_details.h.in
               ${QF_GENERATED_DIR}/ui/maker_details.h @ONLY)
