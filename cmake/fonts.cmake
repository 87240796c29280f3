# Fonts embedded into the program so that its look does not depend on the desktop:
# Roboto from Debian's fonts-roboto, the Material icon fonts from the pinned registry packages
# that scripts/setup.sh installs outside the source tree. No font file lives in the repository.
# They go into korvanta_core so that the C++ tests (which check every icon name) see them too.
set(KORVANTA_ROBOTO_DIR "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF" CACHE PATH "Roboto TTF files (Debian fonts-roboto)")

set(_korvanta_fonts
  "${KORVANTA_ROBOTO_DIR}/Roboto-Regular.ttf|Roboto-Regular.ttf"
  "${KORVANTA_ROBOTO_DIR}/Roboto-Medium.ttf|Roboto-Medium.ttf"
  "${KORVANTA_ROBOTO_DIR}/Roboto-Bold.ttf|Roboto-Bold.ttf"
  "${KORVANTA_ROBOTO_DIR}/Roboto-Black.ttf|Roboto-Black.ttf"
  "${KORVANTA_FONTS_DIR}/node_modules/@fontsource/material-icons-round/files/material-icons-round-latin-400-normal.woff2|material-icons-round.woff2"
  "${KORVANTA_FONTS_DIR}/node_modules/@fontsource/material-icons-outlined/files/material-icons-outlined-latin-400-normal.woff2|material-icons-outlined.woff2"
  "${KORVANTA_FONTS_DIR}/node_modules/@material-symbols/font-400/material-symbols-outlined.woff2|material-symbols-outlined.woff2"
)

set(_korvanta_font_files)
set(_korvanta_missing)
foreach(entry ${_korvanta_fonts})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 path)
  list(GET parts 1 alias)
  if(NOT EXISTS "${path}")
    list(APPEND _korvanta_missing "${path}")
  else()
    set_source_files_properties("${path}" PROPERTIES QT_RESOURCE_ALIAS "${alias}")
    list(APPEND _korvanta_font_files "${path}")
  endif()
endforeach()

if(_korvanta_missing)
  string(REPLACE ";" "\n  " _missing_text "${_korvanta_missing}")
  message(FATAL_ERROR "Fonts missing:\n  ${_missing_text}\n"
    "Run scripts/setup.sh (it installs fonts-roboto and the pinned icon fonts into "
    "${KORVANTA_FONTS_DIR}), or point KORVANTA_FONTS_DIR / KORVANTA_ROBOTO_DIR at them.")
endif()

# The program registers Roboto from this folder when it holds the same files (mapped, not copied).
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/core/theme/app_fonts.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "KORVANTA_ROBOTO_DIR=\"${KORVANTA_ROBOTO_DIR}\"")

qt_add_resources(korvanta_core korvanta_fonts
  PREFIX "/Korvanta/fonts"
  FILES ${_korvanta_font_files}
)
