# The QML module "Korvanta": every screen and component, the C++ types registered for QML,
# the logos and the embedded fonts.
file(GLOB_RECURSE KORVANTA_QML_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/qml/*.qml)
file(GLOB KORVANTA_BRIDGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/qml_bridge/*.h ${CMAKE_SOURCE_DIR}/src/qml_bridge/*.cpp)
file(GLOB KORVANTA_IMAGES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/assets/images/*.png)

# Singletons are declared in their own files' pragma; qmldir needs to know them too.
foreach(f ${KORVANTA_QML_FILES})
  file(STRINGS ${CMAKE_SOURCE_DIR}/${f} _singleton REGEX "^pragma Singleton")
  if(_singleton)
    set_source_files_properties(${f} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  endif()
endforeach()

qt_add_library(korvanta_qml STATIC)
qt_add_qml_module(korvanta_qml
  URI Korvanta
  VERSION 1.0
  OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/Korvanta
  QML_FILES ${KORVANTA_QML_FILES}
  SOURCES ${KORVANTA_BRIDGE_SOURCES}
  RESOURCES ${KORVANTA_IMAGES}
  NO_LINT
)
target_include_directories(korvanta_qml PUBLIC ${CMAKE_SOURCE_DIR}/src/qml_bridge)
target_link_libraries(korvanta_qml PUBLIC korvanta_core Qt6::Quick Qt6::QuickControls2 QCoro6::Qml)

include(${CMAKE_SOURCE_DIR}/cmake/fonts.cmake OPTIONAL)
