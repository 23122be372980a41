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
