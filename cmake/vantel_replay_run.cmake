# Runs one replay test (cmake -P, from vantel_add_replay_test): the game headless with its script in a fresh
# scratch folder, then every shot against its golden file, or into it as <shot name>.png with UPDATE=ON or
# VANTEL_UPDATE_GOLDEN=1. With PAGE (the game's page) and PAGE_RUN (vantel-page-run) the script plays on the
# headless host inside the page in headless Chromium instead, and the files the game wrote there come into the
# scratch folder.
if("$ENV{VANTEL_UPDATE_GOLDEN}" STREQUAL "1")
  set(UPDATE ON)
endif()
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
if(DATA AND NOT PAGE)
  file(COPY ${DATA} DESTINATION ${SCRATCH})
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
# Only what the run itself writes counts: a copied file of a shot's name goes before the run.
foreach(shot IN LISTS shots)
  file(REMOVE_RECURSE ${SCRATCH}/${shot})
endforeach()

if(PAGE)
  if(NOT EXISTS ${PAGE})
    message(FATAL_ERROR "no page ${PAGE}: build the game's page in the browser build first")
  endif()
  cmake_path(GET PAGE PARENT_PATH web_dir)
  cmake_path(GET PAGE FILENAME page_name)
  cmake_path(GET SCRIPT FILENAME script_name)
  execute_process(
    COMMAND ${PAGE_RUN} --serve ${SCRIPT} --out ${SCRATCH} ${web_dir} "${page_name}?input=${script_name}&clock=${CLOCK}"
    RESULT_VARIABLE result
    TIMEOUT 240)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the page ${PAGE} ended with ${result} replaying ${SCRIPT}")
  endif()
else()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=VANTEL_RECORD --unset=VANTEL_CAPTURE
      VANTEL_HOST=headless VANTEL_INPUT=${SCRIPT} VANTEL_CLOCK=${CLOCK} ${GAME}
    WORKING_DIRECTORY ${SCRATCH}
    RESULT_VARIABLE result
    TIMEOUT 240)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the game ${GAME} ended with ${result} replaying ${SCRIPT}")
  endif()
endif()

# Each shot's golden file: <shot name>.png, or a BMP of the shot's own name made before PNG golden files.
set(failed)
set(unwritten)
set(missing)
foreach(shot IN LISTS shots)
  cmake_path(GET shot STEM LAST_ONLY stem)
  set(png ${GOLDEN}/${stem}.png)
  set(golden ${png})
  if(NOT EXISTS ${png} AND EXISTS ${GOLDEN}/${shot})
    set(golden ${GOLDEN}/${shot})
  endif()
  if(NOT EXISTS ${SCRATCH}/${shot})
    list(APPEND unwritten ${shot})
    message(SEND_ERROR "${shot}: the replay wrote no such shot (did the game end before its frame?)")
  elseif(UPDATE)
    file(MAKE_DIRECTORY ${GOLDEN})
    execute_process(COMMAND ${COMPARE} --to-png ${SCRATCH}/${shot} ${png} RESULT_VARIABLE written)
    if(NOT written EQUAL 0)
      message(FATAL_ERROR "${png}: cannot write it")
    endif()
    message(STATUS "wrote ${png}")
  elseif(NOT EXISTS ${golden})
    list(APPEND missing ${shot})
  else()
    execute_process(COMMAND ${COMPARE} ${golden} ${SCRATCH}/${shot} ${SCRATCH}/${shot}.diff.png
      RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      list(APPEND failed ${shot})
    endif()
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " names)
  message(SEND_ERROR "no golden file in ${GOLDEN} for ${names}: `cmake --build <build folder> --target "
    "${NAME}-update` makes them (or VANTEL_UPDATE_GOLDEN=1 in the test's environment)")
endif()
if(failed)
  message(SEND_ERROR "shots that differ from their golden files: ${failed}")
endif()
if(failed OR missing OR unwritten)
  message(FATAL_ERROR "${NAME}: replay test failed")
endif()
