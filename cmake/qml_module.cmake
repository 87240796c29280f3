# The QML module "Korvanta" on the core library: every screen and component, the C++ types that
# register themselves for QML, the logos and the embedded fonts.
include(${CMAKE_SOURCE_DIR}/qml/qml_files.cmake)
set(KORVANTA_IMAGES assets/images/logo_full.png assets/images/logo_mark.png)

# qmldir must name the singletons that the files declare with their pragma.
set_source_files_properties(${KORVANTA_QML_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)

qt_add_qml_module(korvanta_core
  URI Korvanta
  VERSION 1.0
  OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/Korvanta
  QML_FILES ${KORVANTA_QML_FILES}
  RESOURCES ${KORVANTA_IMAGES}
  # Its C++ types derive from Qt Quick items and use its value types (color, font).
  DEPENDENCIES QtQuick
)

include(${CMAKE_SOURCE_DIR}/cmake/fonts.cmake OPTIONAL)
