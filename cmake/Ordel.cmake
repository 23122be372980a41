# Helpers shared by every module's CMakeLists.txt.
#
#   ordel_library(NAME LAYER layer [SOURCES a.cpp ...] [HEADERS a.h ...] [DEPS lib ...] [SYSTEM_DEPS lib ...])
#   ordel_test(NAME SOURCES a.cpp ... [DEPS lib ...] [LABELS l ...] [WATCHED])
#   ordel_bench(NAME SOURCES a.cpp ... [DEPS lib ...])
#
# Every include is written from the repository root ("Runtime/Math/Vector3.h").
# A library without sources is header-only. LAYER places the library in the
# one-way build graph (cmake/Layers.cmake); HEADERS names the header-only
# headers it owns where its folder holds another library too.

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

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

# Source locations in log lines and assertions name files from the tree's
# root ("Runtime/Network/NetworkManager.cpp"), not the build machine's
# folders, wherever the build directory is.
file(RELATIVE_PATH _ordel_source_from_build ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
string(REGEX REPLACE "/$" "" _ordel_source_from_build "${_ordel_source_from_build}")
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
if(_ordel_source_from_build)
  add_compile_options(-fmacro-prefix-map=${_ordel_source_from_build}/=)
endif()

# Every program links the engine statically, so each test program carries its
# own copy of the engine's debug information and, being position-independent,
# a relocation for every pointer in its data (the sanitizers' check records
# hold millions): the builds held over 20 GB, most of it those two. The linker
# compresses the debug sections (gdb, perf and the sanitizers' symbolizer read
# them as they are) and packs the relative relocations.
include(CheckLinkerFlag)
foreach(_ordel_flag "LINKER:--compress-debug-sections=zlib" "LINKER:-z,pack-relative-relocs")
  string(MAKE_C_IDENTIFIER "ORDEL_LINKER_HAS${_ordel_flag}" _ordel_flag_ok)
  check_linker_flag(CXX "${_ordel_flag}" ${_ordel_flag_ok})
  if(${_ordel_flag_ok})
    add_link_options("${_ordel_flag}")
  endif()
endforeach()

function(_ordel_common target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${ORDEL_WARNINGS})
  if(ORDEL_SANITIZE_FLAGS)
    target_compile_options(${target} PRIVATE ${ORDEL_SANITIZE_FLAGS})
    target_link_options(${target} PUBLIC ${ORDEL_SANITIZE_FLAGS})
  endif()
endfunction()

function(ordel_library name)
  cmake_parse_arguments(A "" "LAYER" "SOURCES;HEADERS;DEPS;SYSTEM_DEPS" ${ARGN})
  if(NOT A_LAYER)
    message(FATAL_ERROR "ordel_library(${name}) needs LAYER: one of ${ORDEL_LAYERS} (cmake/Layers.cmake)")
  endif()
  if(A_SOURCES)
    add_library(${name} STATIC ${A_SOURCES})
    _ordel_common(${name})
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_SYSTEM_DEPS} Threads::Threads)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS} ${A_SYSTEM_DEPS})
  endif()
  _ordel_register_library(${name} ${A_LAYER})
  set_property(GLOBAL APPEND PROPERTY ORDEL_LIBRARY_HEADERS_${name} ${A_HEADERS})
endfunction()

function(ordel_test name)
  if(NOT ORDEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "WATCHED;SERIAL" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _ordel_common(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # Labels are set by a script ctest reads after the discovered list: passed through the discovery's
  # PROPERTIES, a list of labels is flattened and only its first survives ("mono gl" would be only "mono").
  set(labels_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
  # A test that floods loopback measures a server under a load of its own
  # making: beside a dozen other tests the machine's load, not the server,
  # decides whether the real client's packets arrive, so it runs alone.
  file(WRITE "${labels_script}"
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${A_LABELS}\")\n"
    "  foreach(test IN LISTS ${name}_TESTS)\n    if(test MATCHES \"Flood\")\n"
    "      set_tests_properties(\${test} PROPERTIES RUN_SERIAL TRUE)\n    endif()\n  endforeach()\nendif()\n")
  # WATCHED: the program's player runs are watched for progress (a stuck one
  # fails, with what it printed), so a run that is only slow on a busy
  # machine goes on; CTest's own limit is the last resort, as for walkthroughs.
  if(A_WATCHED)
    file(APPEND "${labels_script}"
      "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES TIMEOUT 7200)\nendif()\n")
  endif()
  # SERIAL: the program's tests run alone. A player played by a window's real
  # mouse runs on the machine's clock: beside a dozen other tests the load, not
  # the game, decides whether a double click's two clicks fall within one
  # double tap and whether a frame comes within a step's wait.
  if(A_SERIAL)
    file(APPEND "${labels_script}"
      "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES RUN_SERIAL TRUE)\nendif()\n")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_script}")
endfunction()

# Walkthroughs (Classes/Walkthrough.h, docs/Walkthroughs.md) played by the
# player on a data folder (built with everything) as tests labelled
# "walkthrough": ctest -L walkthrough plays them alone. Pictures go to
# <build>/walkthroughs/<test>/captures.
#
#   ordel_walkthrough(NAME DATA FILE [FILE ...] [OPTIONS opts...] [LAUNCHER command...])
#       FILE, then each further file, a run each, on one fresh user folder
#       (a level saved by one run, restored by the next); OPTIONS are the
#       player's own (--size 480x320), LAUNCHER a command it runs under
#       (xvfb-run for a window).
#   ordel_walkthrough_rounds(NAME DATA ROUNDS FILE [FILE ...])
#       the same, ROUNDS times over on fresh user folders: fails unless each
#       round takes the same display ticks and makes the same pictures.
#   ordel_walkthrough_checkpoints(NAME DATA WALK RESUME [OPTIONS opts...])
#       a test NAME.<checkpoint> for each checkpoint of WALK (and of the files
#       it plays): WALK up to the checkpoint, then a second run on the same
#       user folder plays RESUME's section for it and WALK on to its end;
#       OPTIONS as above, for both runs.
function(_ordel_walkthrough_test name)
  # Set by a caller whose player has come so far: the user folder starts
  # with these preferences.
  set(seed "")
  if(ORDEL_WALKTHROUGH_PREFERENCES)
    set(seed -DPREFERENCES=${ORDEL_WALKTHROUGH_PREFERENCES})
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:OrdelPlayer> ${ARGN} ${seed}
            -DOUTPUT=${CMAKE_BINARY_DIR}/walkthroughs/${name} -P ${PROJECT_SOURCE_DIR}/cmake/RunWalkthrough.cmake)
  # The watchdog of each player run (Tools/run-watched.sh) tells a stuck run
  # from a slow one; CTest's own limit is only the last resort.
  set_tests_properties(${name} PROPERTIES LABELS "walkthrough;host;gl;mono" TIMEOUT 7200)
endfunction()

function(ordel_walkthrough name data file)
  if(NOT ORDEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "OPTIONS;LAUNCHER" ${ARGN})
  set(files ${file} ${A_UNPARSED_ARGUMENTS})
  string(REPLACE ";" "|" files "${files}")
  string(REPLACE ";" "|" options "${A_OPTIONS}")
  string(REPLACE ";" "|" launcher "${A_LAUNCHER}")
  _ordel_walkthrough_test(${name} -DDATA=${data} -DFILES=${files} -DOPTIONS=${options} -DLAUNCHER=${launcher})
endfunction()

function(ordel_walkthrough_rounds name data rounds file)
  if(NOT ORDEL_BUILD_TESTS)
    return()
  endif()
  set(files ${file} ${ARGN})
  string(REPLACE ";" "|" files "${files}")
  _ordel_walkthrough_test(${name} -DDATA=${data} -DFILES=${files} -DROUNDS=${rounds})
endfunction()

# The checkpoints' names in a walkthrough file and the files it plays, in
# order, read as the player reads them: "checkpoint NAME [timeout SECONDS]",
# "play FILE" relative to the playing file.
function(_ordel_walkthrough_checkpoint_names file out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  get_filename_component(folder ${file} DIRECTORY)
  file(STRINGS ${file} lines)
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*checkpoint[ \t]+(.+)$")
      set(name "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "[ \t]+timeout[ \t]+[0-9.]+[ \t]*$" "" name "${name}")
      string(REGEX REPLACE "[ \t]+" " " name "${name}")
      string(STRIP "${name}" name)
      string(REGEX REPLACE "^\"(.*)\"$" "\\1" name "${name}")
      list(APPEND names "${name}")
    elseif(line MATCHES "^[ \t]*play[ \t]+(.+)$")
      string(STRIP "${CMAKE_MATCH_1}" played)
      string(REGEX REPLACE "^\"(.*)\"$" "\\1" played "${played}")
      if(NOT IS_ABSOLUTE "${played}")
        set(played "${folder}/${played}")
      endif()
      _ordel_walkthrough_checkpoint_names(${played} more)
      list(APPEND names ${more})
    endif()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

function(ordel_walkthrough_checkpoints name data walk resume)
  if(NOT ORDEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "OPTIONS" ${ARGN})
  string(REPLACE ";" "|" options "${A_OPTIONS}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${resume})
  _ordel_walkthrough_checkpoint_names(${walk} checkpoints)
  if(NOT checkpoints)
    message(FATAL_ERROR "ordel_walkthrough_checkpoints(${name}): ${walk} has no checkpoint")
  endif()
  # Labelled "restored"; every checkpoint after the first also
  # "restored-later": the sanitizer phase of Tools/test.sh plays only the
  # first of each walkthrough (the restore path under the sanitizers), the
  # normal phase all of them.
  set(first TRUE)
  foreach(checkpoint IN LISTS checkpoints)
    string(REGEX REPLACE "[^A-Za-z0-9]+" "-" slug "${checkpoint}")
    _ordel_walkthrough_test(${name}.${slug} -DDATA=${data} -DWALK=${walk} -DRESUME=${resume}
                            "-DCHECKPOINT=${checkpoint}" -DOPTIONS=${options})
    if(first)
      set_property(TEST ${name}.${slug} APPEND PROPERTY LABELS restored)
    else()
      set_property(TEST ${name}.${slug} APPEND PROPERTY LABELS restored restored-later)
    endif()
    set(first FALSE)
  endforeach()
endfunction()

# Routes the program's heap calls through Classes/Tests/HeapCallCounter.cpp
# (which it must also compile): HeapCallCount() then counts them.
function(ordel_count_heap_calls target)
  if(TARGET ${target})
    target_link_options(${target} PRIVATE "LINKER:--wrap=malloc" "LINKER:--wrap=calloc" "LINKER:--wrap=realloc")
  endif()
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
