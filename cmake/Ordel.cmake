# Helpers shared by every module's CMakeLists.txt.
#
#   ordel_library(NAME SOURCES a.cpp ... [DEPS lib ...] [SYSTEM_DEPS lib ...])
#   ordel_test(NAME SOURCES a.cpp ... [DEPS lib ...] [LABELS l ...])
#   ordel_bench(NAME SOURCES a.cpp ... [DEPS lib ...])
#
# Every include is written from the repository root ("Runtime/Math/Vector3.h").

set(ORDEL_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
# Warnings stop the build (CI builds this way); a compiler that knows new
# warnings can build with -DORDEL_WARNINGS_AS_ERRORS=OFF.
option(ORDEL_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ON)
if(ORDEL_WARNINGS_AS_ERRORS)
  list(APPEND ORDEL_WARNINGS -Werror)
endif()
# One sanitizer configuration per build directory (Tools/test.sh):
# ORDEL_SANITIZE (address and undefined behaviour) or ORDEL_SANITIZE_THREAD
# (data races).
if(ORDEL_SANITIZE)
  set(ORDEL_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
elseif(ORDEL_SANITIZE_THREAD)
  set(ORDEL_SANITIZE_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
else()
  set(ORDEL_SANITIZE_FLAGS)
endif()

function(_ordel_common target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${ORDEL_WARNINGS})
  if(ORDEL_SANITIZE_FLAGS)
    target_compile_options(${target} PRIVATE ${ORDEL_SANITIZE_FLAGS})
    target_link_options(${target} PUBLIC ${ORDEL_SANITIZE_FLAGS})
  endif()
endfunction()

function(ordel_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  _ordel_common(${name})
  target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_SYSTEM_DEPS} Threads::Threads)
endfunction()

function(ordel_test name)
  if(NOT ORDEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _ordel_common(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # Labels are set by a script ctest reads after the discovered list: passed through the discovery's
  # PROPERTIES, a list of labels is flattened and only its first survives ("mono gl" would be only "mono").
  set(labels_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
  file(WRITE "${labels_script}"
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${A_LABELS}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_script}")
endfunction()

function(ordel_bench name)
  if(NOT ORDEL_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _ordel_common(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
endfunction()
