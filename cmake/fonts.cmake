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
)
# The icon fonts come as WOFF2. FreeType would unpack each of them onto the heap for every face it
# opens (about 5 MB for the three), so they are unpacked once here, with Debian's woff2, and embedded
# uncompressed: the program hands FreeType the bytes where they lie in the program's own image.
set(_korvanta_icon_fonts
  "${KORVANTA_FONTS_DIR}/node_modules/@fontsource/material-icons-round/files/material-icons-round-latin-400-normal.woff2|material-icons-round"
  "${KORVANTA_FONTS_DIR}/node_modules/@fontsource/material-icons-outlined/files/material-icons-outlined-latin-400-normal.woff2|material-icons-outlined"
  "${KORVANTA_FONTS_DIR}/node_modules/@material-symbols/font-400/material-symbols-outlined.woff2|material-symbols-outlined"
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

find_program(KORVANTA_WOFF2_DECOMPRESS woff2_decompress)
if(NOT KORVANTA_WOFF2_DECOMPRESS)
  list(APPEND _korvanta_missing "woff2_decompress (Debian package woff2)")
endif()
set(_korvanta_icon_font_files)
foreach(entry ${_korvanta_icon_fonts})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 path)
  list(GET parts 1 name)
  if(NOT EXISTS "${path}")
    list(APPEND _korvanta_missing "${path}")
    continue()
  endif()
  # woff2_decompress writes the TTF next to its input: it works on a copy in the build folder.
  set(_woff2 "${CMAKE_BINARY_DIR}/icon-fonts/${name}.woff2")
  set(_ttf "${CMAKE_BINARY_DIR}/icon-fonts/${name}.ttf")
  add_custom_command(OUTPUT "${_ttf}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icon-fonts"
    COMMAND ${CMAKE_COMMAND} -E copy "${path}" "${_woff2}"
    COMMAND ${KORVANTA_WOFF2_DECOMPRESS} "${_woff2}"
    DEPENDS "${path}"
    COMMENT "Unpacking the icon font ${name}"
    VERBATIM)
  set_source_files_properties("${_ttf}" PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS "${name}.ttf")
  list(APPEND _korvanta_icon_font_files "${_ttf}")
endforeach()

if(_korvanta_missing)
  string(REPLACE ";" "\n  " _missing_text "${_korvanta_missing}")
  message(FATAL_ERROR "Fonts missing:\n  ${_missing_text}\n"
    "Run scripts/setup.sh (it installs fonts-roboto, woff2 and the pinned icon fonts into "
    "${KORVANTA_FONTS_DIR}), or point KORVANTA_FONTS_DIR / KORVANTA_ROBOTO_DIR at them.")
endif()

# The program registers Roboto from this folder when it holds the same files (mapped, not copied).
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/core/theme/app_fonts.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "KORVANTA_ROBOTO_DIR=\"${KORVANTA_ROBOTO_DIR}\"")

qt_add_resources(korvanta_core korvanta_fonts
  PREFIX "/Korvanta/fonts"
  FILES ${_korvanta_font_files}
)
qt_add_resources(korvanta_core korvanta_icon_fonts
  PREFIX "/Korvanta/fonts"
  OPTIONS --no-compress
  FILES ${_korvanta_icon_font_files}
)
