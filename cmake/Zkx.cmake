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
