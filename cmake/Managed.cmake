# Compiling C# sources into assemblies with the Mono C# compiler.
#
#   ordel_managed_assembly(NAME OrdelEngine
#                          [LAYER engine]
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
#
# The managed side is layered like the native one. LAYER is one of
# ORDEL_MANAGED_LAYERS, bottom first (default: samples, the tests', benches'
# and samples' own scripts). An assembly references only assemblies of lower
# layers, or of its own layer declared before it;
# ordel_check_managed_layers() fails the configure otherwise.

include_guard(GLOBAL)

set(ORDEL_MANAGED_LAYERS
  engine      # the engine API (Managed/Engine)
  kits        # the widget kit, the image effects, the visual-scripting runtime and node library
  game        # the game's saved state, puzzle items and behaviours (Managed/Game)
  gamenodes   # the visual-scripting nodes that take the game's classes
  graphs      # the game's graphs
  samples     # test, bench and sample scripts
  CACHE INTERNAL "The managed layers, bottom first")

find_program(ORDEL_MCS NAMES mcs REQUIRED)

set(ORDEL_MANAGED_OUTPUT_DIR ${CMAKE_BINARY_DIR}/Data/Managed CACHE INTERNAL
    "Folder the game's assemblies are built into")
set(ORDEL_ENGINE_ASSEMBLY ${ORDEL_MANAGED_OUTPUT_DIR}/OrdelEngine.dll CACHE INTERNAL
    "The engine assembly built from Managed/Engine")

# Records an assembly with its layer and the assemblies of ours it names.
function(_ordel_register_assembly name layer references)
  list(FIND ORDEL_MANAGED_LAYERS "${layer}" index)
  if(index EQUAL -1)
    message(FATAL_ERROR "ordel_managed_assembly(${name}): unknown layer '${layer}': the managed layers are "
                        "${ORDEL_MANAGED_LAYERS} (cmake/Managed.cmake)")
  endif()
  set(refs)
  foreach(ref ${references})
    if(ref MATCHES "\\.dll$")
      get_filename_component(stem ${ref} NAME_WE)
      list(APPEND refs ${stem})
    endif()
  endforeach()
  get_property(known GLOBAL PROPERTY ORDEL_MANAGED_ASSEMBLIES)
  list(LENGTH known position)
  set_property(GLOBAL APPEND PROPERTY ORDEL_MANAGED_ASSEMBLIES ${name})
  set_property(GLOBAL PROPERTY ORDEL_MANAGED_LAYER_${name} ${index})
  set_property(GLOBAL PROPERTY ORDEL_MANAGED_POSITION_${name} ${position})
  set_property(GLOBAL PROPERTY ORDEL_MANAGED_REFERENCES_${name} "${refs}")
endfunction()

# Fails the configure when an assembly references one of a higher layer, or
# one of its own layer declared after it, and lists every assembly by layer
# in <build>/graph/assemblies.txt. Called once, after every assembly is added.
function(ordel_check_managed_layers)
  get_property(assemblies GLOBAL PROPERTY ORDEL_MANAGED_ASSEMBLIES)
  set(errors)
  set(listing "Ordel assemblies by layer, bottom first: assembly -> the assemblies of ours it references.\n")
  set(layer_index 0)
  foreach(layer ${ORDEL_MANAGED_LAYERS})
    string(APPEND listing "\n[${layer}]\n")
    foreach(name ${assemblies})
      get_property(index GLOBAL PROPERTY ORDEL_MANAGED_LAYER_${name})
      if(NOT index EQUAL layer_index)
        continue()
      endif()
      get_property(position GLOBAL PROPERTY ORDEL_MANAGED_POSITION_${name})
      get_property(refs GLOBAL PROPERTY ORDEL_MANAGED_REFERENCES_${name})
      foreach(ref ${refs})
        if(NOT ref IN_LIST assemblies)
          continue()
        endif()
        get_property(ref_index GLOBAL PROPERTY ORDEL_MANAGED_LAYER_${ref})
        get_property(ref_position GLOBAL PROPERTY ORDEL_MANAGED_POSITION_${ref})
        list(GET ORDEL_MANAGED_LAYERS ${ref_index} ref_layer)
        if(ref_index GREATER index)
          list(APPEND errors "${name}.dll (layer ${layer}) references ${ref}.dll, which is above it (layer ${ref_layer})")
        elseif(ref_index EQUAL index AND ref_position GREATER position)
          list(APPEND errors "${name}.dll references ${ref}.dll of its own layer (${layer}), declared after it")
        endif()
      endforeach()
      list(JOIN refs " " ref_text)
      string(APPEND listing "  ${name} -> ${ref_text}\n")
    endforeach()
    math(EXPR layer_index "${layer_index} + 1")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/graph/assemblies.txt "${listing}")
  if(errors)
    list(REMOVE_DUPLICATES errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "The managed assemblies must reference only those below them (cmake/Managed.cmake):\n  ${text}")
  endif()
  message(STATUS "Managed assemblies are one-way: ${CMAKE_BINARY_DIR}/graph/assemblies.txt")
endfunction()

function(ordel_managed_assembly)
  cmake_parse_arguments(A "" "NAME;OUTPUT_DIR;LAYER" "SOURCES;REFERENCES" ${ARGN})
  if(NOT A_NAME OR NOT A_SOURCES)
    message(FATAL_ERROR "ordel_managed_assembly needs NAME and SOURCES")
  endif()
  if(NOT A_LAYER)
    set(A_LAYER samples)
  endif()
  _ordel_register_assembly(${A_NAME} ${A_LAYER} "${A_REFERENCES}")
  if(NOT A_OUTPUT_DIR)
    set(A_OUTPUT_DIR ${ORDEL_MANAGED_OUTPUT_DIR})
  endif()
  set(out ${A_OUTPUT_DIR}/${A_NAME}.dll)
  if(A_OUTPUT_DIR STREQUAL ORDEL_MANAGED_OUTPUT_DIR)
    set_property(GLOBAL APPEND PROPERTY ORDEL_PLAYER_ASSEMBLIES ${A_NAME})
  endif()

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

  # The symbol files name the sources from the tree's root, so logs and
  # stack traces read the same on every machine.
  add_custom_command(
    OUTPUT ${out} ${out}.mdb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${A_OUTPUT_DIR}
    COMMAND ${ORDEL_MCS} -nologo -target:library -optimize+ -debug -pathmap:${PROJECT_SOURCE_DIR}=.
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
  cmake_parse_arguments(A "" "NAME;DIR;ASSEMBLY;LAYER" "SCRIPTS;REFERENCES" ${ARGN})
  if(NOT A_NAME OR NOT A_DIR OR NOT A_ASSEMBLY OR NOT A_SCRIPTS)
    message(FATAL_ERROR "ordel_managed_test_data needs NAME, DIR, ASSEMBLY and SCRIPTS")
  endif()
  if(NOT A_REFERENCES)
    set(A_REFERENCES System)
  endif()
  set(managed ${A_DIR}/Managed)
  if(NOT A_LAYER)
    set(A_LAYER samples)
  endif()
  ordel_managed_assembly(NAME ${A_ASSEMBLY} LAYER ${A_LAYER}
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
  # The assemblies it puts there, which a data build over the folder records
  # (their digests): the build is made again when any of them changes.
  set_target_properties(${A_NAME} PROPERTIES ORDEL_TEST_DATA_DIR ${A_DIR}
    ORDEL_TEST_DATA_ASSEMBLIES "${managed}/${A_ASSEMBLY}.dll;${copies}")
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

# Ahead-of-time images: the player's assemblies (those built into
# ORDEL_MANAGED_OUTPUT_DIR) and the class libraries they load compiled to
# machine code by the runtime's own compiler, so the player starts without
# compiling them method by method. The folder ORDEL_AOT_ROOT is laid out as
# the runtime's (Runtime/Mono/AotImages.h): ORDEL_AOT_LINKS, links to the
# system's class libraries and their native helpers at the same places under
# its lib folder, and an image cache. Images are compiled with the float
# setting the player runs with, the scripts' with their line tables.
# In the runtime's hybrid mode each image also holds the generic instances
# its assembly uses (lists and dictionaries of the game's records, the class
# libraries' own) and the wrappers of its native calls and invokes, which a
# plain image leaves to be compiled as they first run; the runtime still
# compiles what no image can hold (the README says what).
# An image depends on every assembly of the player: it records the builds of
# those it calls into, and the runtime refuses it for any other.
find_program(ORDEL_MONO_AOT_COMPILER NAMES mono-boehm REQUIRED)
set(ORDEL_AOT_ROOT ${CMAKE_BINARY_DIR}/Data/Aot CACHE INTERNAL "The player's ahead-of-time image folder")
set(ORDEL_AOT_CLASS_LIBRARIES mscorlib System System.Core System.Xml System.Configuration System.Security System.Numerics
    Mono.Security CACHE INTERNAL
    "The class libraries the game loads")
set(ORDEL_AOT_FLAGS -O=-float32 CACHE INTERNAL "The compiler's settings, the player's own")
set(ORDEL_AOT_MODE hybrid CACHE INTERNAL "The images' mode: generic instances and wrappers included, the JIT kept")
set(ORDEL_AOT_LINKS mono/4.5 mono/gac libmono-native.so libMonoPosixHelper.so libmono-btls-shared.so CACHE INTERNAL
    "The image folder's links to the system's runtime library folder")

function(ordel_managed_aot_images)
  find_file(ORDEL_MONO_CORLIB mscorlib.dll PATHS /usr/lib/mono/4.5 NO_DEFAULT_PATH REQUIRED)
  get_filename_component(framework ${ORDEL_MONO_CORLIB} DIRECTORY)
  get_filename_component(mono_lib ${framework} DIRECTORY)
  get_filename_component(system_lib ${mono_lib} DIRECTORY)
  set(lib ${ORDEL_AOT_ROOT}/lib)
  set(cache ${lib}/mono/aot-cache/amd64)
  set(compile ${CMAKE_COMMAND} -E env MONO_THREADS_SUSPEND=preemptive ${ORDEL_MONO_AOT_COMPILER} ${ORDEL_AOT_FLAGS})
  set(images)
  foreach(library ${ORDEL_AOT_CLASS_LIBRARIES})
    set(image ${cache}/${library}.dll.so)
    # The class libraries live in the system's assembly cache; the framework
    # folder holds mscorlib and links to the rest.
    set(library_file ${framework}/${library}.dll)
    add_custom_command(OUTPUT ${image}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${cache}
      COMMAND ${compile} --aot=${ORDEL_AOT_MODE},outfile=${image} ${library_file} > /dev/null
      DEPENDS ${library_file}
      COMMENT "Compiling ${library}.dll ahead of time"
      VERBATIM)
    list(APPEND images ${image})
  endforeach()
  get_property(assemblies GLOBAL PROPERTY ORDEL_PLAYER_ASSEMBLIES)
  list(TRANSFORM assemblies PREPEND ${ORDEL_MANAGED_OUTPUT_DIR}/ OUTPUT_VARIABLE dlls)
  list(TRANSFORM dlls APPEND .dll)
  foreach(assembly ${assemblies})
    set(image ${cache}/${assembly}.dll.so)
    add_custom_command(OUTPUT ${image}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${cache}
      COMMAND ${CMAKE_COMMAND} -E env MONO_PATH=${ORDEL_MANAGED_OUTPUT_DIR}
              ${compile} --debug --aot=${ORDEL_AOT_MODE},outfile=${image} ${ORDEL_MANAGED_OUTPUT_DIR}/${assembly}.dll > /dev/null
      DEPENDS ${dlls}
      COMMENT "Compiling ${assembly}.dll ahead of time"
      VERBATIM)
    list(APPEND images ${image})
  endforeach()
  set(links ${ORDEL_AOT_ROOT}/links.stamp)
  set(link_commands)
  foreach(link ${ORDEL_AOT_LINKS})
    list(APPEND link_commands COMMAND ${CMAKE_COMMAND} -E create_symlink ${system_lib}/${link} ${lib}/${link})
  endforeach()
  add_custom_command(OUTPUT ${links}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${lib}/mono
    ${link_commands}
    COMMAND ${CMAKE_COMMAND} -E touch ${links}
    VERBATIM)
  add_custom_target(OrdelAotImages ALL DEPENDS ${images} ${links})
  add_dependencies(OrdelAotImages ${assemblies})
endfunction()

# The commands that give the data folder DIR of target NAME the player's
# images: a link DIR/Managed/Aot to an image folder of its own outside it,
# which leads to ORDEL_AOT_ROOT's and holds images of the folder's own
# assemblies (cmake/AotDataImages.cmake).
function(ordel_aot_data_commands out name dir)
  set(${out}
    COMMAND ${CMAKE_COMMAND} -DDIR=${dir}/Managed -DROOT=${ORDEL_AOT_ROOT} -DFOLDER=${ORDEL_AOT_ROOT}/Folders/${name}
            -DCOMPILER=${ORDEL_MONO_AOT_COMPILER} "-DFLAGS=${ORDEL_AOT_FLAGS}" -DMODE=${ORDEL_AOT_MODE}
            -P ${PROJECT_SOURCE_DIR}/cmake/AotDataImages.cmake
    PARENT_SCOPE)
endfunction()
