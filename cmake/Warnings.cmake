# The warning flags on the project's own targets; errors only when asked, so that a newer compiler's new
# warnings do not break a user's build. The project's own test runs ask.
option(VANTEL_WERROR "Treat warnings as errors" OFF)

function(vantel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor $<$<BOOL:${VANTEL_WERROR}>:-Werror>)
endfunction()
