# Compiling C# sources into assemblies with the Mono C# compiler.
#
#   ordel_managed_assembly(NAME OrdelEngine
#                          SOURCES a.cs b.cs ...
#                          [REFERENCES System.Core ${ORDEL_ENGINE_ASSEMBLY} ...]
#                          [OUTPUT_DIR dir])
#
# makes <OUTPUT_DIR>/<NAME>.dll, its symbol file <NAME>.dll.mdb (line numbers in
# script stack traces) and a target <NAME> that builds them. The
# assembly is compiled again only when one of its sources or referenced
# assemblies changes. A reference ending in ".dll" is a path to another
# assembly (one of ours: the target of the same name is built first); any
# other reference names a class library of the system's 4.x profile.
# OUTPUT_DIR defaults to ORDEL_MANAGED_OUTPUT_DIR, the player's Data/Managed.

include_guard(GLOBAL)

find_program(ORDEL_MCS NAMES mcs REQUIRED)

set(ORDEL_MANAGED_OUTPUT_DIR ${CMAKE_BINARY_DIR}/Data/Managed CACHE INTERNAL
    "Folder the game's assemblies are built into")
set(ORDEL_ENGINE_ASSEMBLY ${ORDEL_MANAGED_OUTPUT_DIR}/OrdelEngine.dll CACHE INTERNAL
    "The engine assembly built from Managed/Engine")

function(ordel_managed_assembly)
  cmake_parse_arguments(A "" "NAME;OUTPUT_DIR" "SOURCES;REFERENCES" ${ARGN})
  if(NOT A_NAME OR NOT A_SOURCES)
    message(FATAL_ERROR "ordel_managed_assembly needs NAME and SOURCES")
  endif()
  if(NOT A_OUTPUT_DIR)
    set(A_OUTPUT_DIR ${ORDEL_MANAGED_OUTPUT_DIR})
  endif()
  set(out ${A_OUTPUT_DIR}/${A_NAME}.dll)

  set(sources)
  foreach(src ${A_SOURCES})
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${abs})
  endforeach()

  set(ref_args)
  set(ref_files)
  set(ref_targets)
  foreach(ref ${A_REFERENCES})
    if(ref MATCHES "\\.dll$")
      list(APPEND ref_args -r:${ref})
      list(APPEND ref_files ${ref})
      get_filename_component(stem ${ref} NAME_WE)
      list(APPEND ref_targets ${stem})
    else()
      list(APPEND ref_args -r:${ref}.dll)
    endif()
  endforeach()

  add_custom_command(
    OUTPUT ${out} ${out}.mdb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${A_OUTPUT_DIR}
    COMMAND ${ORDEL_MCS} -nologo -target:library -optimize+ -debug
            -out:${out} ${ref_args} ${sources}
    DEPENDS ${sources} ${ref_files}
    COMMENT "Compiling managed assembly ${A_NAME}.dll"
    VERBATIM)
  add_custom_target(${A_NAME} ALL DEPENDS ${out})
  # Targets named by a path reference may be defined later in the
  # configuration; add_dependencies resolves them at generation time.
  foreach(t ${ref_targets})
    add_dependencies(${A_NAME} ${t})
  endforeach()
  set_target_properties(${A_NAME} PROPERTIES ORDEL_ASSEMBLY_FILE ${out})
endfunction()

# A test's (or benchmark's) data folder: its scripts compiled into one
# assembly in <DIR>/Managed, next to a copy of the engine assembly and its
# symbol file, so the test loads its game exactly as the player would.
#
#   ordel_managed_test_data(NAME MonoTestData DIR ${dir}
#                           ASSEMBLY MonoTestGame
#                           SCRIPTS Tests/Managed/MonoTestGame.cs
#                           [REFERENCES System ...])
#
# makes the data target <NAME>; the engine assembly is always referenced,
# REFERENCES (default: System) are added to it. A reference that is one of
# our assemblies (a path ending in ".dll") is copied next to it as well.
# Attach the folder to the programs that read it with
# ordel_use_managed_test_data.
function(ordel_managed_test_data)
  cmake_parse_arguments(A "" "NAME;DIR;ASSEMBLY" "SCRIPTS;REFERENCES" ${ARGN})
  if(NOT A_NAME OR NOT A_DIR OR NOT A_ASSEMBLY OR NOT A_SCRIPTS)
    message(FATAL_ERROR "ordel_managed_test_data needs NAME, DIR, ASSEMBLY and SCRIPTS")
  endif()
  if(NOT A_REFERENCES)
    set(A_REFERENCES System)
  endif()
  set(managed ${A_DIR}/Managed)
  ordel_managed_assembly(NAME ${A_ASSEMBLY}
    SOURCES ${A_SCRIPTS}
    REFERENCES ${A_REFERENCES} ${ORDEL_ENGINE_ASSEMBLY}
    OUTPUT_DIR ${managed})
  set(copied ${ORDEL_ENGINE_ASSEMBLY})
  foreach(ref ${A_REFERENCES})
    if(ref MATCHES "\\.dll$")
      list(APPEND copied ${ref})
    endif()
  endforeach()
  set(copies)
  foreach(assembly ${copied})
    get_filename_component(file ${assembly} NAME)
    list(APPEND copies ${managed}/${file} ${managed}/${file}.mdb)
  endforeach()
  list(TRANSFORM copied APPEND .mdb OUTPUT_VARIABLE symbols)
  add_custom_command(
    OUTPUT ${copies}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${managed}
    COMMAND ${CMAKE_COMMAND} -E copy ${copied} ${symbols} ${managed}/
    DEPENDS ${copied}
    VERBATIM)
  add_custom_target(${A_NAME} ALL DEPENDS ${copies})
  add_dependencies(${A_NAME} OrdelEngine ${A_ASSEMBLY})
  set_target_properties(${A_NAME} PROPERTIES ORDEL_TEST_DATA_DIR ${A_DIR})
endfunction()

# Makes each of TARGETS (skipped when not configured, e.g. tests without
# their packages) build after the data target DATA and see its folder as the
# string macro DEFINE.
#
#   ordel_use_managed_test_data(DATA MonoTestData DEFINE MONO_TEST_DATA
#                               TARGETS MonoTests MonoManagerLoadTests)
#
# DIR overrides the folder passed (a folder built from the data target's).
function(ordel_use_managed_test_data)
  cmake_parse_arguments(A "" "DATA;DEFINE;DIR" "TARGETS" ${ARGN})
  if(NOT A_DATA OR NOT A_DEFINE OR NOT A_TARGETS)
    message(FATAL_ERROR "ordel_use_managed_test_data needs DATA, DEFINE and TARGETS")
  endif()
  if(NOT A_DIR)
    get_target_property(A_DIR ${A_DATA} ORDEL_TEST_DATA_DIR)
  endif()
  foreach(t ${A_TARGETS})
    if(TARGET ${t})
      add_dependencies(${t} ${A_DATA})
      target_compile_definitions(${t} PRIVATE ${A_DEFINE}="${A_DIR}")
    endif()
  endforeach()
endfunction()
