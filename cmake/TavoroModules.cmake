# Small helpers so that every folder is its own library and test executable.
# Sources are globbed per folder: adding a file needs no CMake edit.

# tavoro_module(<target> DIR <folder> [DEPS <targets...>])
# A static library of every .cpp directly in <folder>; an interface library when the
# folder has no sources (headers only), so dependants can link it either way.
function(tavoro_module target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} tavoro_warnings)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tavoro_tests(<target> DIR <folder> LABEL <label> [DEPS <targets...>])
# One GoogleTest executable of every .cpp in <folder>, registered with CTest.
function(tavoro_tests target)
  cmake_parse_arguments(ARG "" "DIR;LABEL" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  # Test files share their heavy headers (GoogleTest, the harness, JSON): compiled in
  # batches they build several times faster.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${TAVORO_UNITY_TESTS}
                                             UNITY_BUILD_BATCH_SIZE ${TAVORO_UNITY_BATCH})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} tavoro_warnings GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    TAVORO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAVORO_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    TAVORO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()
