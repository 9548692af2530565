# TAVORO_LIBCXX: the whole build with LLVM's libc++, the C++ library of the Android NDK, so
# that a desktop build and its tests meet that library's gaps too. The system's GoogleTest
# is built against libstdc++, so with tests GoogleTest and GoogleMock are built here from
# their sources.
option(TAVORO_LIBCXX "Build with libc++ (clang only); GoogleTest is built from its sources" OFF)
set(TAVORO_GTEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's sources (Debian's googletest package), built when TAVORO_LIBCXX is on")

if(TAVORO_LIBCXX)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAVORO_LIBCXX needs clang (CC=clang-16 CXX=clang++-16)")
  endif()
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-stdlib=libc++>)
  add_link_options($<$<LINK_LANGUAGE:CXX>:-stdlib=libc++>)
  if(TAVORO_TESTS)
    if(NOT EXISTS ${TAVORO_GTEST_SOURCE}/CMakeLists.txt)
      message(FATAL_ERROR "No GoogleTest sources in ${TAVORO_GTEST_SOURCE} (apt-get install googletest)")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    # It names its targets GTest::gtest, GTest::gmock, ... as find_package(GTest) does; an
    # empty package file here makes find_package take them, not the system's (nor look for
    # one in a cross-build's sysroot).
    add_subdirectory(${TAVORO_GTEST_SOURCE} googletest EXCLUDE_FROM_ALL)
    file(WRITE ${PROJECT_BINARY_DIR}/gtest-package/GTestConfig.cmake
         "# GoogleTest's targets are built by this project (TAVORO_LIBCXX).\n")
    set(GTest_DIR ${PROJECT_BINARY_DIR}/gtest-package)
  endif()
endif()
