# Plays walkthroughs as a test (ordel_walkthrough): the player on DATA with
# each walkthrough of FILES ("|" between them) in turn, a run each, their
# pictures in OUTPUT/captures and one user folder (preferences, documents)
# fresh in OUTPUT/user, so every test starts the same and a later run finds
# what an earlier one saved. Fails when a player run does.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT}/user)
set(ENV{ORDEL_USER_FOLDER} ${OUTPUT}/user)
string(REPLACE "|" ";" FILES "${FILES}")
foreach(FILE ${FILES})
  execute_process(
    COMMAND ${PLAYER} ${DATA} --headless --walkthrough ${FILE} --captures ${OUTPUT}/captures
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The walkthrough ${FILE} failed (the player's exit status: ${status})")
  endif()
endforeach()
