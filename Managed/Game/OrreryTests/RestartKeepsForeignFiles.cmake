# The orrery's restart deletes the game's own files in the persistent-data
# folder and nothing else there: a fresh user folder whose documents hold
# files of other kinds (a note, a saved state of a level the game does not
# have, a folder of pictures), the orrery played to its end (its restart),
# and the documents then hold exactly those files, unchanged.
#
#   cmake -DPLAYER=... -DDATA=... -DWALK=... -DOUTPUT=... -P RestartKeepsForeignFiles.cmake

file(REMOVE_RECURSE ${OUTPUT})
set(documents ${OUTPUT}/user/Documents)
set(foreign "notes.txt" "Elsewhere.state.xml" "Pictures/first.txt")
foreach(name ${foreign})
  file(WRITE ${documents}/${name} "not the game's: ${name}\n")
endforeach()

set(ENV{ORDEL_USER_FOLDER} ${OUTPUT}/user)
execute_process(COMMAND ${PLAYER} ${DATA} --headless --captures ${OUTPUT}/captures --walkthrough ${WALK}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The player failed (its exit status: ${status})")
endif()

file(GLOB_RECURSE left RELATIVE ${documents} ${documents}/*)
list(SORT left)
set(expected ${foreign})
list(SORT expected)
if(NOT left STREQUAL expected)
  message(FATAL_ERROR "The documents hold '${left}' after the restart, not '${expected}'")
endif()
foreach(name ${foreign})
  file(READ ${documents}/${name} text)
  if(NOT text STREQUAL "not the game's: ${name}\n")
    message(FATAL_ERROR "${name} changed: '${text}'")
  endif()
endforeach()
