# Helpers shared by every folder's CMakeLists.txt.
#
# zkx_library(<target> [DEPS <targets...>])
#   One library of the folder's sources (*.cpp, *.h, *.qrc directly in the
#   folder, main.cpp excluded). A folder without sources yet gives an
#   INTERFACE target, so callers can already link it.
#
# zkx_tests(<target> [DEPS <targets...>])
#   One test executable of the folder's tests/*.cpp, run by CTest through
#   the shared test main (offscreen QApplication, fresh HOME and XDG folders).

set(ZKX_ROOT ${CMAKE_SOURCE_DIR})

# The moc step of Target runs again after a configure run that found headers
# come or go: its timestamp is removed, since the moc step itself only
# watches the headers it already knew, and an incremental build after a new
# QObject header would miss that header's meta code.
function(zkx_rerun_moc_on_new_headers target srcs)
  set(headers ${srcs})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_headers.txt)
  set(old_headers "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old_headers)
  endif()
  if(NOT old_headers STREQUAL "${headers}")
    file(WRITE ${list_file} "${headers}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

function(zkx_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.(cpp|qrc)$")
  if(cpps)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${ZKX_ROOT})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    zkx_rerun_moc_on_new_headers(${target} "${srcs}")
  else()
    add_library(${target} INTERFACE ${srcs})
    target_include_directories(${target} INTERFACE ${ZKX_ROOT})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

function(zkx_tests target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.qrc)
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE zkx_testmain ${ARG_DEPS})
  target_compile_definitions(${target} PRIVATE
    ZKX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    ZKX_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ZKX_SOURCE_DIR="${ZKX_ROOT}")
  # Parameterised tests are named by their name generators (or their
  # index), never by the bytes of their parameter.
  gtest_discover_tests(${target}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# zkx_benchmark(<name> [DEPS <targets...>]): bench/<name>.cpp as its own
# program, with the shared benchmark main.
function(zkx_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(bench_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(bench_${name} PRIVATE zkx_benchmain ${ARG_DEPS})
endfunction()

# The layers: calls go one way (platform, lib/gui, media, model, lib/widgets,
# dialogs, shell), and the layers below the windows use QtGui, never QtWidgets.
# Three checks keep it so:
#
# zkx_forbid_links(<target> FORBIDDEN <targets...>)
#   Fails the configuration when a forbidden target is in the link closure of
#   target (its link libraries, theirs, and so on, Qt's own included). Call it
#   once every target exists.
#
# zkx_forbid_includes(<target> FORBIDDEN <folders...>)
#   Fails the build of target when a source of its folder or of its tests
#   includes a header of a forbidden folder ("model" forbids "model/...").
#
# zkx_refuse_widgets(<target>)
#   Tests that a source with the include paths of target cannot include
#   <QWidget>, and that one including <QPainter> compiles.

function(zkx_forbid_links target)
  cmake_parse_arguments(ARG "" "" "FORBIDDEN" ${ARGN})
  set(pending ${target})
  set(seen "")
  set("via_${target}" "${target}")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    if(current IN_LIST ARG_FORBIDDEN)
      message(FATAL_ERROR "${target} must not link ${current}; it does through: ${via_${current}}")
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      set(libs ${aliased})
    else()
      get_target_property(libs ${current} INTERFACE_LINK_LIBRARIES)
      get_target_property(type ${current} TYPE)
      get_target_property(imported ${current} IMPORTED)
      if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(own ${current} LINK_LIBRARIES)
        list(APPEND libs ${own})
      endif()
    endif()
    # Every target named in an entry counts, also inside $<LINK_ONLY:...> or
    # a condition: the walk errs on the safe side.
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${libs}")
    foreach(name IN LISTS names)
      if(TARGET ${name} AND NOT name IN_LIST seen)
        if(NOT DEFINED "via_${name}")
          set("via_${name}" "${via_${current}} -> ${name}")
        endif()
        list(APPEND pending ${name})
      endif()
    endforeach()
  endwhile()
endfunction()

function(zkx_forbid_includes target)
  cmake_parse_arguments(ARG "" "" "FORBIDDEN" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.checked)
  list(JOIN ARG_FORBIDDEN "|" forbidden)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DFORBIDDEN=${forbidden}" "-DFOLDER=${CMAKE_CURRENT_SOURCE_DIR}"
            "-DSTAMP=${stamp}" -P ${ZKX_ROOT}/cmake/ZkxIncludeCheck.cmake
    DEPENDS ${srcs} ${ZKX_ROOT}/cmake/ZkxIncludeCheck.cmake
    COMMENT "Checking the includes of ${target}" VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

function(zkx_refuse_widgets target)
  foreach(probe Widgets Gui)
    add_library(zkx_probe_${target}_${probe} OBJECT EXCLUDE_FROM_ALL
                ${ZKX_ROOT}/cmake/probes/Includes${probe}.cpp)
    target_link_libraries(zkx_probe_${target}_${probe} PRIVATE ${target})
    set_target_properties(zkx_probe_${target}_${probe} PROPERTIES AUTOMOC OFF)
  endforeach()
  # The probes build in the project's own build folder, one at a time.
  add_test(NAME Layers.${target}RefusesQWidget
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target zkx_probe_${target}_Widgets)
  set_tests_properties(Layers.${target}RefusesQWidget PROPERTIES
    PASS_REGULAR_EXPRESSION "QWidget: No such file or directory" RESOURCE_LOCK zkx_build_folder)
  add_test(NAME Layers.${target}CompilesQtGui
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target zkx_probe_${target}_Gui)
  set_tests_properties(Layers.${target}CompilesQtGui PROPERTIES RESOURCE_LOCK zkx_build_folder)
endfunction()
