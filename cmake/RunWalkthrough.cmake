# Plays one walkthrough as a test (ordel_walkthrough): the player on DATA
# with the walkthrough FILE, its pictures in OUTPUT/captures and its user
# folder (preferences, documents) fresh in OUTPUT/user, so every run starts
# the same. Fails when the player does.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT}/user)
set(ENV{ORDEL_USER_FOLDER} ${OUTPUT}/user)
execute_process(
  COMMAND ${PLAYER} ${DATA} --headless --walkthrough ${FILE} --captures ${OUTPUT}/captures
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The walkthrough ${FILE} failed (the player's exit status: ${status})")
endif()
