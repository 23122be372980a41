# Plays walkthroughs as a test (cmake/Ordel.cmake's walkthrough functions):
# the player on DATA headless, its pictures under OUTPUT, one user folder
# (preferences, documents) fresh in OUTPUT, so every test starts the same
# and a later run finds what an earlier one saved. Fails when a player run
# does. OPTIONS are the player's own options for every run and LAUNCHER a
# command it runs under ("|" between the words of both; a run with --window
# is not headless). One of:
#
#   FILES ("|" between them)  each walkthrough in turn, a run each, on one user folder
#   FILES and ROUNDS=N        the same N times over, each round on a fresh user folder;
#                             fails unless every round took the same display ticks
#                             and made the same pictures
#   WALK, RESUME, CHECKPOINT  WALK up to its checkpoint, then a second run on the same
#                             user folder: RESUME's section for it and WALK on from there

file(REMOVE_RECURSE ${OUTPUT})

string(REPLACE "|" ";" OPTIONS "${OPTIONS}")
string(REPLACE "|" ";" LAUNCHER "${LAUNCHER}")
cmake_policy(SET CMP0057 NEW)
set(MODE --headless)
if("--window" IN_LIST OPTIONS)
  set(MODE)
endif()

# A user folder made fresh, with a player's preferences when PREFERENCES
# names a preferences file (the progress of a player who has come so far).
function(_user_folder user)
  file(MAKE_DIRECTORY ${user})
  if(PREFERENCES)
    configure_file(${PREFERENCES} ${user}/Library/Preferences/PlayerPrefs COPYONLY)
  endif()
endfunction()

# One player run; its output goes to the test's log, and into `out_var` when given.
# A run that has drawn no frame for three minutes is stuck (a level's load,
# the longest wait between two frames, takes seconds even under the
# sanitizers): its threads' stacks go to the log and it fails. A run that
# only goes slowly, on a busy machine, is left to finish.
function(_play user captures out_var)
  set(ENV{ORDEL_USER_FOLDER} ${user})
  execute_process(
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../Tools/run-watched.sh 180
            ${LAUNCHER} ${PLAYER} ${DATA} ${MODE} --captures ${captures} ${OPTIONS} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message("${output}")
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " arguments "${ARGN}")
    message(FATAL_ERROR "The player failed (its exit status: ${status}): ${arguments}")
  endif()
  if(out_var)
    set(${out_var} "${output}" PARENT_SCOPE)
  endif()
endfunction()

if(DEFINED CHECKPOINT)
  _user_folder(${OUTPUT}/user)
  _play(${OUTPUT}/user ${OUTPUT}/captures "" --walkthrough ${WALK} --to-checkpoint ${CHECKPOINT})
  _play(${OUTPUT}/user ${OUTPUT}/captures "" --walkthrough ${WALK} --from-checkpoint ${CHECKPOINT}
        --resume ${RESUME})
  return()
endif()

string(REPLACE "|" ";" FILES "${FILES}")
if(NOT ROUNDS)
  _user_folder(${OUTPUT}/user)
  foreach(FILE ${FILES})
    _play(${OUTPUT}/user ${OUTPUT}/captures "" --walkthrough ${FILE})
  endforeach()
  return()
endif()

# Each round's display ticks (one line per walkthrough) and pictures (a hash each).
foreach(round RANGE 1 ${ROUNDS})
  set(folder ${OUTPUT}/round-${round})
  _user_folder(${folder}/user)
  set(ticks "")
  foreach(FILE ${FILES})
    _play(${folder}/user ${folder}/captures output --walkthrough ${FILE})
    string(REGEX MATCH "steps held in [0-9]+ display ticks" held "${output}")
    string(APPEND ticks "${FILE}: ${held}\n")
  endforeach()
  set(pictures "")
  file(GLOB names RELATIVE ${folder}/captures ${folder}/captures/*.png)
  list(SORT names)
  foreach(name ${names})
    file(SHA256 ${folder}/captures/${name} hash)
    string(APPEND pictures "${name} ${hash}\n")
  endforeach()
  if(round EQUAL 1)
    set(first_ticks "${ticks}")
    set(first_pictures "${pictures}")
  elseif(NOT ticks STREQUAL first_ticks)
    message(FATAL_ERROR "Round ${round} took other display ticks than round 1:\n${ticks}round 1:\n${first_ticks}")
  elseif(NOT pictures STREQUAL first_pictures)
    message(FATAL_ERROR "Round ${round} made other pictures than round 1 (${folder}/captures):\n"
                        "${pictures}round 1:\n${first_pictures}")
  endif()
endforeach()
message("${ROUNDS} rounds took the same display ticks and made the same pictures:\n${first_ticks}${first_pictures}")
