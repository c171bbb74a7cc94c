# Helpers shared by the folders' CMakeLists.

# pellando_unit_tests(NAME SOURCES... [LIBS ...]): one GoogleTest binary labelled "unit".
function(pellando_unit_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    PELLANDO_ASSET_DIR="${PELLANDO_ASSET_DIR}"
    PELLANDO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PELLANDO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(${name} assets)
  include(GoogleTest)
  gtest_discover_tests(${name} PROPERTIES LABELS unit ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy"
                       DISCOVERY_TIMEOUT 60)
endfunction()

# pellando_benchmark(NAME SOURCES... [LIBS ...]): a Google Benchmark binary (not run by ctest).
function(pellando_benchmark name)
  if(NOT PELLANDO_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    PELLANDO_ASSET_DIR="${PELLANDO_ASSET_DIR}" PELLANDO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(${name} assets)
endfunction()
