# Plays walkthroughs as a test (ordel_walkthrough): the player on DATA with
# each walkthrough of FILES ("|" between them) in turn, a run each, their
# pictures in OUTPUT/captures and one user folder (preferences, documents)
# fresh in OUTPUT/user, so every test starts the same and a later run finds
# what an earlier one saved. OPTIONS are the player's own, LAUNCHER a command
# the player runs under ("|" between the words of both). Fails when a player
# run does.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT}/user)
set(ENV{ORDEL_USER_FOLDER} ${OUTPUT}/user)
string(REPLACE "|" ";" FILES "${FILES}")
string(REPLACE "|" ";" OPTIONS "${OPTIONS}")
string(REPLACE "|" ";" LAUNCHER "${LAUNCHER}")
# Headless unless the options open a window (LAUNCHER gives it a display).
cmake_policy(SET CMP0057 NEW)
set(mode --headless)
if("--window" IN_LIST OPTIONS)
  set(mode)
endif()
foreach(FILE ${FILES})
  execute_process(
    COMMAND ${LAUNCHER} ${PLAYER} ${DATA} ${mode} --walkthrough ${FILE} --captures ${OUTPUT}/captures ${OPTIONS}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The walkthrough ${FILE} failed (the player's exit status: ${status})")
  endif()
endforeach()
