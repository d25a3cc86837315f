# The windows' Japanese texts draw on machines without a Japanese font from
# a subset of IPA P Gothic cut at build time to the Japanese characters of
# the program's sources, renamed as the IPA Font licence asks of a derived
# font and put beside the program with that licence.
set(QF_JAPANESE_FONT /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
    CACHE FILEPATH "IPA P Gothic, which the windows' Japanese font is cut from")
set(QF_JAPANESE_FONT_LICENCE /usr/share/doc/fonts-ipafont-gothic/copyright
    CACHE FILEPATH "The IPA Font licence")

# A Python that has fontTools (a version manager's python3 may not).
foreach(candidate /usr/bin/python3 python3)
  execute_process(COMMAND ${candidate} -c "import fontTools.subset"
                  RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
  if(missing EQUAL 0)
    set(QF_FONT_PYTHON ${candidate})
    break()
  endif()
endforeach()
if(NOT QF_FONT_PYTHON OR NOT EXISTS ${QF_JAPANESE_FONT} OR NOT EXISTS ${QF_JAPANESE_FONT_LICENCE})
  message(FATAL_ERROR "The windows' Japanese font needs python3-fonttools and "
                      "fonts-ipafont-gothic (scripts/setup.sh installs them)")
endif()

file(GLOB_RECURSE QF_TEXT_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/base/*.cpp ${CMAKE_SOURCE_DIR}/system/*.cpp
     ${CMAKE_SOURCE_DIR}/codecs/*.cpp ${CMAKE_SOURCE_DIR}/conversion/*.cpp
     ${CMAKE_SOURCE_DIR}/presets/*.cpp ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/ui/*.cpp)
set(QF_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
add_custom_command(
  OUTPUT ${QF_FONT_DIR}/QuadrafitGothic.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QF_FONT_DIR}
  COMMAND ${QF_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/subset_font.py ${QF_JAPANESE_FONT}
          ${QF_FONT_DIR}/QuadrafitGothic.ttf "Quadrafit Gothic" ${QF_TEXT_SOURCES}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/subset_font.py ${QF_JAPANESE_FONT} ${QF_TEXT_SOURCES}
  VERBATIM)
file(READ ${QF_JAPANESE_FONT_LICENCE} licence)
file(WRITE ${QF_FONT_DIR}/QuadrafitGothic-LICENSE.txt
"QuadrafitGothic.ttf is a Derived Program of IPA P Gothic (the IPA Font,
${QF_JAPANESE_FONT}): only the Japanese characters of Quadrafit's windows are
kept, by tools/subset_font.py in Quadrafit's sources, and the font is renamed.
It is licensed under the IPA Font License Agreement v1.0 below. To use the
original font instead, install IPA P Gothic (Debian: fonts-ipafont-gothic);
the windows then take it first, or delete this folder.

${licence}")
add_custom_target(qf_japanese_font ALL DEPENDS ${QF_FONT_DIR}/QuadrafitGothic.ttf)
add_dependencies(quadrafit qf_japanese_font)
