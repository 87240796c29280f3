# The QML module "Korvanta" on the core library: every screen and component, the C++ types that
# register themselves for QML, the logos and the embedded fonts.
file(GLOB_RECURSE KORVANTA_QML_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/qml/*.qml)
file(GLOB KORVANTA_IMAGES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/assets/images/*.png)

# Singletons are declared in their own files' pragma; qmldir needs to know them too.
foreach(f ${KORVANTA_QML_FILES})
  file(STRINGS ${CMAKE_SOURCE_DIR}/${f} _singleton REGEX "^pragma Singleton")
  if(_singleton)
    set_source_files_properties(${f} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  endif()
endforeach()

qt_add_qml_module(korvanta_core
  URI Korvanta
  VERSION 1.0
  OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/Korvanta
  QML_FILES ${KORVANTA_QML_FILES}
  RESOURCES ${KORVANTA_IMAGES}
  NO_LINT
)

# The generated type registration includes each registered class's header by its bare name.
set(_korvanta_registered_dirs)
foreach(f ${CORE_SOURCES})
  if(f MATCHES "\\.h$")
    file(STRINGS ${f} _registered REGEX "QML_(ELEMENT|NAMED_ELEMENT|SINGLETON|VALUE_TYPE)")
    if(_registered)
      get_filename_component(_dir ${f} DIRECTORY)
      list(APPEND _korvanta_registered_dirs ${_dir})
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES _korvanta_registered_dirs)
target_include_directories(korvanta_core PRIVATE ${_korvanta_registered_dirs})

include(${CMAKE_SOURCE_DIR}/cmake/fonts.cmake OPTIONAL)
