# The one-way build graph.
#
# Every library names its layer (ordel_library(... LAYER name)); the layers
# are listed here from the bottom up. A library may link the libraries of
# lower layers, and those of its own layer declared before it; a link to
# anything else, and an #include of a header that such a library owns, fails
# the configure with the pair named. A layer that needs something from above
# declares an interface or a hook table and the host installs it at start-up
# (PlatformDependent/iPhonePlayer/PlayerModules.cpp).
#
# After a configure, <build>/graph/layers.txt lists every library by layer
# with the libraries it links, and <build>/graph/layers.dot draws it
# (dot -Tsvg build/graph/layers.dot -o layers.svg).

set(ORDEL_LAYERS
  core        # Allocator, Utilities, Threads, Math, Geometry
  kits        # our layers over outside kits (External/<kit>)
  archive     # transfer functions and type trees: serialization without objects
  objects     # objects, components, game objects, transforms
  files       # serialized files and the persistent manager
  assets      # loading, resources, asset bundles
  gamecode    # time, input, the player loop, settings
  gfxbase     # what the graphics device shares with the layers above: value
              # types, texture formats, property sheets and texture stages, images
  gfxdevice   # the graphics device
  graphics    # ShaderLang, textures, shaders, materials
  camera      # cameras, lights, renderers, render loops
  filters     # meshes, mesh renderers, skinning
  dynamics    # physics and navigation components
  scripting   # the managed runtime, script behaviours, audio, the script API
  player      # the player's class list and built-in resources
  host        # the platform layer and the application shell
  tools       # the data builder
  tests       # the shared test world
)

define_property(TARGET PROPERTY ORDEL_LAYER
  BRIEF_DOCS "Layer of an Ordel library (cmake/Layers.cmake)")

# Index of a layer name in ORDEL_LAYERS; fails on an unknown name.
function(_ordel_layer_index layer out)
  list(FIND ORDEL_LAYERS "${layer}" index)
  if(index EQUAL -1)
    message(FATAL_ERROR "Unknown layer '${layer}': the layers are ${ORDEL_LAYERS} (cmake/Layers.cmake)")
  endif()
  set(${out} ${index} PARENT_SCOPE)
endfunction()

# Records a library with its layer and the headers it owns. A header belongs
# to the library that compiles the source of the same name next to it, or to
# the one whose HEADERS list names it, or else to the one library whose
# sources share its folder.
function(_ordel_register_library name layer)
  _ordel_layer_index(${layer} index)
  set_target_properties(${name} PROPERTIES ORDEL_LAYER ${layer})
  set_property(GLOBAL APPEND PROPERTY ORDEL_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY ORDEL_LIBRARY_DIR_${name} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# The repository-relative path of a file given relative to a folder.
function(_ordel_rel_path file base out)
  get_filename_component(abs ${file} ABSOLUTE BASE_DIR ${base})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
  set(${out} ${rel} PARENT_SCOPE)
endfunction()

# Files of a library (sources and the headers it names), repository-relative.
function(_ordel_library_files lib out)
  get_property(base GLOBAL PROPERTY ORDEL_LIBRARY_DIR_${lib})
  get_target_property(type ${lib} TYPE)
  set(files)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(sources ${lib} SOURCES)
    foreach(src ${sources})
      _ordel_rel_path(${src} ${base} rel)
      # Generated sources are checked through what they are generated from.
      get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${base})
      string(FIND "${abs}" "${CMAKE_BINARY_DIR}/" in_build)
      if(NOT in_build EQUAL 0)
        list(APPEND files ${rel})
      endif()
    endforeach()
  endif()
  get_property(headers GLOBAL PROPERTY ORDEL_LIBRARY_HEADERS_${lib})
  foreach(h ${headers})
    _ordel_rel_path(${h} ${base} rel)
    list(APPEND files ${rel})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# What a library links directly (the targets of link groups included).
function(_ordel_link_items lib out)
  get_target_property(direct ${lib} LINK_LIBRARIES)
  get_target_property(iface ${lib} INTERFACE_LINK_LIBRARIES)
  set(items)
  foreach(item ${direct} ${iface})
    if(item MATCHES "^\\$<LINK_GROUP:[^,]+,(.*)>$")
      string(REPLACE "," ";" group "${CMAKE_MATCH_1}")
      list(APPEND items ${group})
    else()
      list(APPEND items ${item})
    endif()
  endforeach()
  set(${out} ${items} PARENT_SCOPE)
endfunction()

# Libraries a library links, directly and through others.
function(_ordel_link_closure lib out)
  set(seen)
  set(queue ${lib})
  while(queue)
    list(POP_FRONT queue current)
    _ordel_link_items(${current} items)
    foreach(dep ${items})
      if(TARGET ${dep} AND NOT dep IN_LIST seen)
        get_target_property(dep_layer ${dep} ORDEL_LAYER)
        if(dep_layer)
          list(APPEND seen ${dep})
          list(APPEND queue ${dep})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The library a header belongs to, by the ownership recorded in the check:
# the library of its same-named source or of its HEADERS entry, else the one
# library with sources in its folder (none when several have; `ambiguous` is
# then set). In the caller's scope, where the ownership variables are.
macro(_ordel_header_owner dir stem owner ambiguous)
  set(${owner})
  set(${ambiguous})
  if(DEFINED owner_${dir}/${stem})
    set(${owner} ${owner_${dir}/${stem}})
  elseif(DEFINED dir_libs_${dir})
    set(_candidates ${dir_libs_${dir}})
    list(REMOVE_DUPLICATES _candidates)
    list(LENGTH _candidates _count)
    if(_count EQUAL 1)
      set(${owner} ${_candidates})
    else()
      set(${ambiguous} ${_candidates})
    endif()
  endif()
endmacro()

# Checks every library's links and includes against the layer order and
# writes the graph listing. Called once, after every module is added.
function(ordel_check_layers)
  get_property(libs GLOBAL PROPERTY ORDEL_LIBRARIES)
  set(errors)

  # Header ownership: same-named source, HEADERS list, then folder.
  set(owned_files)
  foreach(lib ${libs})
    _ordel_library_files(${lib} files)
    set(files_${lib} ${files})
    foreach(f ${files})
      get_filename_component(dir ${f} DIRECTORY)
      get_filename_component(stem ${f} NAME_WE)
      set(owner_${dir}/${stem} ${lib})
      list(APPEND owned_files ${dir}/${stem})
      list(APPEND dir_libs_${dir} ${lib})
    endforeach()
  endforeach()

  # The headers a library owns without naming them (the header of one of its
  # sources, or a header of a folder only it has sources in, but for a test
  # folder's, which are the test programs') are read too: an include in a
  # header reaches every file that includes it.
  foreach(lib ${libs})
    set(dirs)
    foreach(f ${files_${lib}})
      get_filename_component(dir ${f} DIRECTORY)
      list(APPEND dirs ${dir})
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    foreach(dir ${dirs})
      file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${dir}/*.h)
      get_filename_component(folder ${dir} NAME)
      foreach(h ${headers})
        get_filename_component(stem ${h} NAME_WE)
        _ordel_header_owner(${dir} ${stem} owner ambiguous)
        if(folder STREQUAL "Tests" AND NOT DEFINED owner_${dir}/${stem})
          set(owner)
        endif()
        if(owner STREQUAL lib AND NOT h IN_LIST files_${lib})
          list(APPEND files_${lib} ${h})
        endif()
      endforeach()
    endforeach()
  endforeach()

  set(dot "digraph OrdelLayers {\n  rankdir=BT;\n  node [shape=box, fontsize=10];\n")
  set(listing "Ordel libraries by layer, bottom first: library -> the libraries it links.\n")
  set(position 0)
  foreach(lib ${libs})
    math(EXPR position "${position} + 1")
    set(position_${lib} ${position})
  endforeach()

  foreach(layer ${ORDEL_LAYERS})
    set(members)
    foreach(lib ${libs})
      get_target_property(l ${lib} ORDEL_LAYER)
      if(l STREQUAL layer)
        list(APPEND members ${lib})
      endif()
    endforeach()
    if(NOT members)
      continue()
    endif()
    string(APPEND listing "\n[${layer}]\n")
    string(APPEND dot "  subgraph cluster_${layer} { label=\"${layer}\"; style=dashed;")
    foreach(lib ${members})
      string(APPEND dot " \"${lib}\";")
    endforeach()
    string(APPEND dot " }\n")

    foreach(lib ${members})
      _ordel_layer_index(${layer} lib_index)
      _ordel_link_items(${lib} items)
      set(links)
      foreach(dep ${items})
        if(NOT TARGET ${dep} OR dep IN_LIST links)
          continue()
        endif()
        get_target_property(dep_layer ${dep} ORDEL_LAYER)
        if(NOT dep_layer)
          continue()
        endif()
        list(APPEND links ${dep})
        string(APPEND dot "  \"${lib}\" -> \"${dep}\";\n")
        _ordel_layer_index(${dep_layer} dep_index)
        if(dep_index GREATER lib_index)
          list(APPEND errors "${lib} (layer ${layer}) links ${dep}, which is above it (layer ${dep_layer})")
        elseif(dep_index EQUAL lib_index AND position_${dep} GREATER_EQUAL position_${lib})
          list(APPEND errors "${lib} links ${dep} of its own layer (${layer}), declared after it")
        endif()
      endforeach()
      list(JOIN links " " link_text)
      string(APPEND listing "  ${lib} -> ${link_text}\n")

      # Includes: a header of the repository must belong to this library or
      # to one it links.
      _ordel_link_closure(${lib} closure)
      foreach(f ${files_${lib}})
        if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${f})
          continue()
        endif()
        # C++ includes, and the include lines of binding descriptions.
        file(STRINGS ${PROJECT_SOURCE_DIR}/${f} includes REGEX "^[ \t]*(#[ \t]*include[ \t]+\"|include[ \t]+[^ \t])")
        foreach(line ${includes})
          if(line MATCHES "^[ \t]*#")
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
          else()
            string(REGEX REPLACE "^[ \t]*include[ \t]+([^ \t]+).*" "\\1" header "${line}")
          endif()
          if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${header})
            continue()
          endif()
          get_filename_component(hdir ${header} DIRECTORY)
          get_filename_component(hstem ${header} NAME_WE)
          _ordel_header_owner(${hdir} ${hstem} owner ambiguous)
          if(ambiguous)
            list(APPEND errors "${header} (included by ${f}) has no owner: name it in the HEADERS of one of ${ambiguous}")
            continue()
          endif()
          if(owner AND NOT owner STREQUAL lib AND NOT owner IN_LIST closure)
            get_target_property(owner_layer ${owner} ORDEL_LAYER)
            list(APPEND errors "${f} (${lib}, layer ${layer}) includes ${header} of ${owner} (layer ${owner_layer}), which ${lib} does not link")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  string(APPEND dot "}\n")

  file(WRITE ${CMAKE_BINARY_DIR}/graph/layers.txt "${listing}")
  file(WRITE ${CMAKE_BINARY_DIR}/graph/layers.dot "${dot}")

  if(errors)
    list(REMOVE_DUPLICATES errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "The build graph must be one-way (cmake/Layers.cmake):\n  ${text}")
  endif()
  message(STATUS "Build graph is one-way: ${CMAKE_BINARY_DIR}/graph/layers.txt")
endfunction()
