# Runs one replay test (cmake -P, from vantel_add_replay_test): the game headless with its script in a fresh
# scratch folder, then every shot against its golden file, or into it with VANTEL_UPDATE_GOLDEN=1.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
if(DATA)
  file(COPY ${DATA} DESTINATION ${SCRATCH})
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=VANTEL_RECORD --unset=VANTEL_CAPTURE
    VANTEL_HOST=headless VANTEL_INPUT=${SCRIPT} VANTEL_CLOCK=${CLOCK} ${GAME}
  WORKING_DIRECTORY ${SCRATCH}
  RESULT_VARIABLE result
  TIMEOUT 240)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game ${GAME} ended with ${result} replaying ${SCRIPT}")
endif()

# The shots the script takes: "<frame> shot <file>" lines, comments aside.
file(STRINGS ${SCRIPT} lines REGEX "^[ \t]*[0-9]+[ \t]+[sS][hH][oO][tT][ \t]")
set(shots)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(REGEX REPLACE "^[ \t]*[0-9]+[ \t]+[sS][hH][oO][tT][ \t]+" "" shot "${line}")
  string(STRIP "${shot}" shot)
  list(APPEND shots "${shot}")
endforeach()
if(NOT shots)
  message(FATAL_ERROR "${SCRIPT} takes no shot: add a line such as '60 shot first.bmp'")
endif()

set(failed)
foreach(shot IN LISTS shots)
  if(NOT EXISTS ${SCRATCH}/${shot})
    list(APPEND failed ${shot})
    message(SEND_ERROR "${shot}: the replay wrote no such shot")
  elseif("$ENV{VANTEL_UPDATE_GOLDEN}" STREQUAL "1")
    cmake_path(GET shot PARENT_PATH folder)
    file(MAKE_DIRECTORY ${GOLDEN}/${folder})
    file(COPY_FILE ${SCRATCH}/${shot} ${GOLDEN}/${shot})
    message(STATUS "${GOLDEN}/${shot} updated")
  elseif(NOT EXISTS ${GOLDEN}/${shot})
    list(APPEND failed ${shot})
    message(SEND_ERROR "${shot}: no golden file ${GOLDEN}/${shot} (VANTEL_UPDATE_GOLDEN=1 makes it)")
  else()
    execute_process(COMMAND ${COMPARE} ${GOLDEN}/${shot} ${SCRATCH}/${shot} ${SCRATCH}/${shot}.diff.png
      RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      list(APPEND failed ${shot})
    endif()
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "shots that differ from their golden files: ${failed}")
endif()
