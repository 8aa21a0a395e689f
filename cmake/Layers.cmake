# One static library per layer, made of every source file found in its folders, so a new
# class needs no edit here: add the .h/.cpp pair and re-run the build.
function(vl_layer_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;RECURSE_DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_RECURSE_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE vl_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# One test program per layer folder under tests/, labelled with the layer's name so
# `ctest -L <label>` runs that layer alone. TSAN: the gtest filter of the tests where another
# thread is about (the log, the desktop services, the launch; "*" for all), the only tests of the
# thread-sanitizer build (VL_TSAN), labelled "tsan"; a layer without it is not built there.
function(vl_layer_tests label)
  cmake_parse_arguments(ARG "" "TSAN" "LIBS" ${ARGN})
  if(VL_TSAN AND NOT ARG_TSAN)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${label}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${label}_tests ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  target_include_directories(${label}_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${label}_tests PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main vl_warnings)
  target_compile_definitions(${label}_tests PRIVATE
    VL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    VL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The test environment (time zone, headless SDL) is set by tests/support/TestEnvironment.cpp,
  # so a test program run by hand behaves as under CTest.
  if(VL_TSAN)
    gtest_discover_tests(${label}_tests TEST_FILTER "${ARG_TSAN}" PROPERTIES LABELS tsan
      DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${label}_tests PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# One benchmark program per layer folder under bench/.
function(vl_layer_bench layer)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(bench_${layer} ${sources})
  target_include_directories(bench_${layer} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(bench_${layer} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main vl_warnings)
endfunction()
