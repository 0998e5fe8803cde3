# vantel_add_replay_test(NAME <name> GAME <target> SCRIPT <file> GOLDEN <dir> [DATA <dir>] [CLOCK frame:<ms>]
#                        [BROWSER])
#
# A CTest test that runs the game on the headless host with the input script, in a scratch folder holding a
# copy of DATA (under its own folder name), and compares every shot the script takes with the file of the same
# name in GOLDEN, pixel by pixel. A differing shot fails the test naming its first differing pixel and the
# count, and leaves <shot>.diff.png beside it in the scratch folder. Golden files are <shot name>.png (a shot
# first.bmp has first.png); a BMP golden file of the shot's own name still compares. CLOCK defaults to frame:16.
#
# BROWSER, when VANTEL_WEB_BUILD names the game's browser build (a folder holding <target>.html, as
# vantel_web_page makes it), also adds the test <name>-browser: the same script played on the headless host inside
# that page in headless Chromium, through vantel-page-run, and its shots compared with the same golden files in
# the same way. The page carries its data from its own build. Chromium is found on PATH or named by VANTEL_CHROMIUM.
#
# Also adds the target <name>-update: `cmake --build <build> --target <name>-update` runs the replay and
# writes every shot as its golden PNG file, naming each file written. VANTEL_UPDATE_GOLDEN=1 in the test's
# environment does the same from ctest.
set(VANTEL_WEB_BUILD "" CACHE PATH "The browser build whose pages the replay tests with BROWSER play too")
# In the framework's own tree the page runner is its source; the installed package names the installed one.
if(NOT VANTEL_PAGE_RUN)
  cmake_path(SET VANTEL_PAGE_RUN NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../tools/page_run.py)
endif()

function(vantel_add_replay_test)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "BROWSER" "NAME;GAME;SCRIPT;GOLDEN;DATA;CLOCK" "")
  foreach(required NAME GAME SCRIPT GOLDEN)
    if(NOT ARG_${required})
      message(FATAL_ERROR "vantel_add_replay_test: ${required} is required")
    endif()
  endforeach()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vantel_add_replay_test: unexpected arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_CLOCK)
    set(ARG_CLOCK frame:16)
  endif()
  if(NOT ARG_CLOCK MATCHES "^frame:[0-9]+$")
    message(FATAL_ERROR "vantel_add_replay_test: CLOCK must be frame:<ms>, not ${ARG_CLOCK}")
  endif()
  foreach(path SCRIPT GOLDEN DATA)
    if(ARG_${path})
      cmake_path(ABSOLUTE_PATH ARG_${path} BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
      # "data/" would copy the folder's contents rather than the folder.
      string(REGEX REPLACE "(.)/+$" "\\1" ARG_${path} "${ARG_${path}}")
    endif()
  endforeach()
  set(run
    -DNAME=${ARG_NAME}
    -DGAME=$<TARGET_FILE:${ARG_GAME}>
    -DCOMPARE=$<TARGET_FILE:vantel::shot-compare>
    -DSCRIPT=${ARG_SCRIPT}
    -DGOLDEN=${ARG_GOLDEN}
    -DDATA=${ARG_DATA}
    -DCLOCK=${ARG_CLOCK})
  set(runner ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vantel_replay_run.cmake)
  add_test(NAME ${ARG_NAME}
    COMMAND ${CMAKE_COMMAND} ${run} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}-replay -P ${runner})
  set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT 300)
  if(ARG_BROWSER AND VANTEL_WEB_BUILD)
    add_test(NAME ${ARG_NAME}-browser
      COMMAND ${CMAKE_COMMAND} ${run} -DPAGE=${VANTEL_WEB_BUILD}/${ARG_GAME}.html -DPAGE_RUN=${VANTEL_PAGE_RUN}
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}-browser -P ${runner})
    set_tests_properties(${ARG_NAME}-browser PROPERTIES TIMEOUT 300 LABELS browser)
  endif()
  add_custom_target(${ARG_NAME}-update
    COMMAND ${CMAKE_COMMAND} ${run} -DUPDATE=ON -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}-update -P ${runner}
    COMMENT "Updating the golden files of ${ARG_NAME} in ${ARG_GOLDEN}"
    VERBATIM)
  add_dependencies(${ARG_NAME}-update ${ARG_GAME})
  # Built here only inside the framework's own tree; a game using the package has it installed.
  if(TARGET vantel-shot-compare)
    add_dependencies(${ARG_NAME}-update vantel-shot-compare)
  endif()
endfunction()
