# Programs that come out the same, byte for byte, from any folder on any
# day: two clones of one commit built in different places give equal files.
#
# No folder of the build machine in the programs: source and build paths
# (in __FILE__, debug information and the assembler's file names) are
# written relative to the top of the sources, generated files under the
# name "build". The build folder is listed last so that it wins when it
# lies inside the sources.
add_compile_options(
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
  -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/)

if(WIN32)
  # GNU ld stamps a PE file with the time of the link unless told not to.
  # The checksum it writes is a sum of the file's other bytes, so it too is
  # the same for the same program.
  add_link_options(-Wl,--no-insert-timestamp)
endif()
