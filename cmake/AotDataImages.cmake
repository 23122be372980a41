# Gives a data folder's Managed folder DIR the player's ahead-of-time images
# (cmake/Managed.cmake): a link "Aot" to the image folder ROOT, and beside each
# assembly the image folder has no image of, its own image.
#   cmake -DDIR=... -DROOT=... -DCOMPILER=mono-boehm "-DFLAGS=..." -P AotDataImages.cmake
file(REMOVE ${DIR}/Aot)
file(CREATE_LINK ${ROOT} ${DIR}/Aot SYMBOLIC)
file(GLOB assemblies ${DIR}/*.dll)
foreach(assembly ${assemblies})
  get_filename_component(name ${assembly} NAME)
  if(EXISTS ${ROOT}/lib/mono/aot-cache/amd64/${name}.so)
    continue()
  endif()
  # An image records the builds of the assemblies it calls into: it is made
  # again when any assembly of the folder is newer.
  set(current FALSE)
  if(EXISTS ${assembly}.so)
    set(current TRUE)
    foreach(other ${assemblies})
      if(${other} IS_NEWER_THAN ${assembly}.so)
        set(current FALSE)
      endif()
    endforeach()
  endif()
  if(current)
    continue()
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MONO_PATH=${DIR} MONO_THREADS_SUSPEND=preemptive
            ${COMPILER} ${FLAGS} --debug --aot=outfile=${assembly}.so ${assembly}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Compiling ${name} ahead of time failed:\n${errors}")
  endif()
endforeach()
