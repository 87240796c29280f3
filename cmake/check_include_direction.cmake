# cmake -DSOURCE_DIR=<repo>/src -P check_include_direction.cmake
#
# Fails when a quoted #include under src/ runs against the direction data flows in:
#
#   core → data/models → data/services (the store) → data/repositories → providers (state objects)
#        → list models (providers/*_list_model*) → features/<screen> → qml_bridge → app
#
# A few shared helpers sit in core/utils by the program's layout but work on what a higher layer
# holds: the formatters and the health rules read records (they count as data/models), and the plant
# loader runs the state objects (it counts as one of them).
#
# A file may include its own layer and the layers to its left, with three exceptions:
#   - above the repositories only the composition root (app) includes the store and the remote clients
#     (local_storage_service, api_client, ws_client): state objects, list models, controllers and QML
#     types reach them through a repository; the reading sources are services the sensor state uses;
#   - a screen's controller includes no other screen's files (a helper two screens share lives lower);
#   - a class that derives from a list model base lives in src/providers.
# The generated build_settings.h may be included from anywhere.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "pass -DSOURCE_DIR=<the src folder>")
endif()

set(_ranks core models services repositories state list_models features qml_bridge app)

# Layer name of a path relative to src/ ("" when it is in none).
function(_layer_of rel out)
  if(rel MATCHES "^core/utils/(formatters|health)\\.(h|cpp)$")
    set(l models)
  elseif(rel MATCHES "^core/utils/app_data_loader\\.(h|cpp)$")
    set(l state)
  elseif(rel MATCHES "^core/")
    set(l core)
  elseif(rel MATCHES "^data/models/")
    set(l models)
  elseif(rel MATCHES "^data/services/")
    set(l services)
  elseif(rel MATCHES "^data/repositories/")
    set(l repositories)
  elseif(rel MATCHES "^providers/[^/]*_list_models?\\.(h|cpp)$")
    set(l list_models)
  elseif(rel MATCHES "^providers/")
    set(l state)
  elseif(rel MATCHES "^features/")
    set(l features)
  elseif(rel MATCHES "^qml_bridge/")
    set(l qml_bridge)
  elseif(rel MATCHES "^app/")
    set(l app)
  else()
    set(l "")
  endif()
  set(${out} "${l}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT _files)
set(_wrong)
foreach(rel ${_files})
  _layer_of("${rel}" from)
  list(FIND _ranks "${from}" from_rank)
  get_filename_component(here "${rel}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${rel}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${_includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
    if(target STREQUAL "build_settings.h")
      continue()
    endif()
    # A bare name is the including file's neighbour.
    if(NOT target MATCHES "/" AND EXISTS "${SOURCE_DIR}/${here}/${target}")
      set(target "${here}/${target}")
    endif()
    if(NOT EXISTS "${SOURCE_DIR}/${target}")
      continue()   # not a file of src/ (a third-party header)
    endif()
    _layer_of("${target}" to)
    list(FIND _ranks "${to}" to_rank)
    set(why "")
    if(from_rank LESS 0 OR to_rank LESS 0)
      set(why "outside every layer")
    elseif(to_rank GREATER from_rank)
      set(why "${from} includes ${to}")
    elseif(target MATCHES "^data/services/(local_storage_service|api_client|ws_client)\\.h$"
           AND from_rank GREATER 3 AND NOT from STREQUAL "app")
      set(why "${from} reaches past the repositories")
    elseif(from STREQUAL "features" AND to STREQUAL "features")
      string(REGEX MATCH "^features/[^/]+/" from_screen "${rel}")
      string(REGEX MATCH "^features/[^/]+/" to_screen "${target}")
      if(NOT from_screen STREQUAL to_screen)
        set(why "one screen includes another's file")
      endif()
    endif()
    if(why)
      list(APPEND _wrong "src/${rel} -> ${target}: ${why}")
    endif()
  endforeach()
  if(NOT rel MATCHES "^providers/")
    file(STRINGS "${SOURCE_DIR}/${rel}" _models
         REGEX "public[ \t]+(RowListModel|ProviderListModel|RecordListModel|QAbstract(List|Item|Table)Model)([^A-Za-z0-9_]|$)")
    if(_models)
      list(APPEND _wrong "src/${rel}: a list model outside src/providers")
    endif()
  endif()
endforeach()

if(_wrong)
  list(LENGTH _wrong n)
  list(JOIN _wrong "\n  " text)
  message(FATAL_ERROR "${n} include(s) against the direction of the layers:\n  ${text}")
endif()
message(STATUS "every include under src/ follows the direction of the layers")
