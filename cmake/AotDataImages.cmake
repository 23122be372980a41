# Gives a data folder's Managed folder DIR the player's ahead-of-time images
# (cmake/Managed.cmake). The images stay out of the data folder, as the
# player's own machine code does: FOLDER, an image folder of the data
# folder's own, leads to the player's image folder ROOT (its links to the
# system's class libraries, and each of its images) and holds an image of
# each assembly of DIR that ROOT has none of; DIR/Aot is a link to FOLDER.
# MODE is the images' mode (cmake/Managed.cmake's ORDEL_AOT_MODE).
#   cmake -DDIR=... -DROOT=... -DFOLDER=... -DCOMPILER=mono-boehm "-DFLAGS=..." -DMODE=hybrid -P AotDataImages.cmake
if(NOT MODE)
  message(FATAL_ERROR "AotDataImages.cmake: no MODE given")
endif()
set(shared ${ROOT}/lib/mono/aot-cache/amd64)
set(cache ${FOLDER}/lib/mono/aot-cache/amd64)
file(MAKE_DIRECTORY ${cache})
# ROOT's links under its lib folder, each led to from the same place.
file(GLOB links LIST_DIRECTORIES true RELATIVE ${ROOT}/lib ${ROOT}/lib/* ${ROOT}/lib/mono/*)
list(FILTER links EXCLUDE REGEX "^mono(/aot-cache)?$")
foreach(link ${links})
  file(REMOVE ${FOLDER}/lib/${link})
  file(CREATE_LINK ${ROOT}/lib/${link} ${FOLDER}/lib/${link} SYMBOLIC)
endforeach()
file(GLOB images RELATIVE ${shared} ${shared}/*.so)
foreach(image ${images})
  file(REMOVE ${cache}/${image})
  file(CREATE_LINK ${shared}/${image} ${cache}/${image} SYMBOLIC)
endforeach()

# Images of another mode are made again: the folder records its images' mode.
set(mode_file ${FOLDER}/mode.txt)
set(mode_current FALSE)
if(EXISTS ${mode_file})
  file(READ ${mode_file} recorded)
  if(recorded STREQUAL MODE)
    set(mode_current TRUE)
  endif()
endif()

file(GLOB assemblies ${DIR}/*.dll)
foreach(assembly ${assemblies})
  get_filename_component(name ${assembly} NAME)
  if(EXISTS ${shared}/${name}.so)
    continue()
  endif()
  # An image records the builds of the assemblies it calls into: it is made
  # again when any assembly of the folder is newer.
  set(image ${cache}/${name}.so)
  set(current FALSE)
  if(mode_current AND EXISTS ${image} AND NOT IS_SYMLINK ${image})
    set(current TRUE)
    foreach(other ${assemblies})
      if(${other} IS_NEWER_THAN ${image})
        set(current FALSE)
      endif()
    endforeach()
  endif()
  if(current)
    continue()
  endif()
  file(REMOVE ${image})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MONO_PATH=${DIR} MONO_THREADS_SUSPEND=preemptive
            ${COMPILER} ${FLAGS} --debug --aot=${MODE},outfile=${image} ${assembly}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Compiling ${name} ahead of time failed:\n${errors}")
  endif()
endforeach()

file(WRITE ${mode_file}.tmp ${MODE})
file(RENAME ${mode_file}.tmp ${mode_file})

file(REMOVE ${DIR}/Aot)
file(CREATE_LINK ${FOLDER} ${DIR}/Aot SYMBOLIC)
