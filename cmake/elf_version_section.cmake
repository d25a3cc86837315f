# The Linux edition's version block goes into the program file as an ELF
# section, made at build time by a tool of ours.
add_executable(make_version_source tools/make_version_source.cpp)
target_link_libraries(make_version_source PRIVATE qf_formats)
set(QF_VERSION_SOURCE ${QF_GENERATED_DIR}/version_block.cpp)
# Rewritten only when a setting changes, so the block is made again then.
file(CONFIGURE OUTPUT ${QF_GENERATED_DIR}/version_settings.txt
     CONTENT "${QF_VERSION_LANGUAGE} ${QF_VERSION_CODEPAGE} ${QF_FILE_VERSION}\n")
add_custom_command(
  OUTPUT ${QF_VERSION_SOURCE}
  COMMAND make_version_source ${QF_VERSION_LANGUAGE} ${QF_VERSION_CODEPAGE}
          ${QF_FILE_VERSION} ${QF_VERSION_SOURCE}
  DEPENDS make_version_source ${QF_GENERATED_DIR}/version_settings.txt
  COMMENT "Version information ${QF_FILE_VERSION}"
  VERBATIM)
target_sources(quadrafit PRIVATE ${QF_VERSION_SOURCE})
