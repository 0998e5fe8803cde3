# vantel_web_page(<target> [DATA <dir>])
#
# Makes the game target a page for the browser: <target>.js and .wasm from emcc, <target>.data holding DATA
# (if any) as /data and the Liberation Sans files at their desktop paths, and <target>.html, our own page, beside them.
# The game's blocking loop runs under ASYNCIFY; main's return ends the run, which the page reports. The program's
# static data starts at 64 KiB, as on the desktop no object lies in the first 64 KiB: a name pointer below that
# is an atom or a resource number, so a class name placed there would read as one.
set(VANTEL_WEB_PAGE ${CMAKE_CURRENT_LIST_DIR}/../web/page.html)
set(VANTEL_WEB_FONTS /usr/share/fonts/truetype/liberation)

function(vantel_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DATA" "")
  set(files)
  foreach(face Regular Bold Italic BoldItalic)
    set(file ${VANTEL_WEB_FONTS}/LiberationSans-${face}.ttf)
    list(APPEND files "SHELL:--preload-file ${file}@${file}")
  endforeach()
  if(ARG_DATA)
    list(APPEND files "SHELL:--preload-file ${ARG_DATA}@/data")
  endif()
  # SDL's browser audio calls these helpers of emscripten's own library, which the link keeps only on request.
  # They go by file: a '$' on the link line does not survive the build tool's quoting.
  set(helpers ${CMAKE_BINARY_DIR}/vantel-web-js-helpers.txt)
  file(WRITE ${helpers} "$autoResumeAudioContext\n$dynCall\n")
  target_link_options(${target} PRIVATE
    -sGLOBAL_BASE=65536 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME -sENVIRONMENT=web
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${helpers}"
    -sFORCE_FILESYSTEM "-sEXPORTED_RUNTIME_METHODS=FS,ENV,addRunDependency,removeRunDependency"
    ${files})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set(VANTEL_WEB_GAME ${target})
  configure_file(${VANTEL_WEB_PAGE} ${CMAKE_BINARY_DIR}/${target}.html @ONLY)
endfunction()
