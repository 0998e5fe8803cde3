# Install rules and the exported package: find_package(vantel CONFIG) and pkg-config's vantel.pc.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VANTEL_INCLUDE_SUBDIR ${CMAKE_INSTALL_INCLUDEDIR}/vantel)

install(TARGETS vantel EXPORT vantelTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The headers that vantel.h reaches through its quoted includes, found again whenever one of them changes:
# the game-facing API is installed, and nothing of the framework's inside.
function(vantel_reached_headers out)
  set(todo vantel.h)
  set(found)
  while(todo)
    list(POP_FRONT todo header)
    if(header IN_LIST found OR NOT EXISTS ${PROJECT_SOURCE_DIR}/${header})
      continue()  # seen already, or generated (vantel_version.h)
    endif()
    list(APPEND found ${header})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${header})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      list(APPEND todo ${included})
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

vantel_reached_headers(VANTEL_API_HEADERS)
foreach(header IN LISTS VANTEL_API_HEADERS)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${VANTEL_INCLUDE_SUBDIR}/${folder})
endforeach()
install(FILES ${VANTEL_GENERATED_DIR}/vantel_version.h DESTINATION ${VANTEL_INCLUDE_SUBDIR})
# The installed demo finds a shared library in the installed tree's own lib folder.
if(BUILD_SHARED_LIBS)
  file(RELATIVE_PATH VANTEL_BIN_TO_LIB /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
  set_target_properties(vantel-demo PROPERTIES INSTALL_RPATH "$ORIGIN/${VANTEL_BIN_TO_LIB}")
endif()
install(TARGETS vantel-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vantel-shot-compare EXPORT vantelTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS tools/page_run.py DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME vantel-page-run)
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vantel/data FILES_MATCHING PATTERN "*.bmp")

install(EXPORT vantelTargets NAMESPACE vantel:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vantel)
# What the package's files must find for a static library's link.
get_target_property(VANTEL_LIBRARY_TYPE vantel TYPE)
set(VANTEL_PC_REQUIRES "freetype2 fontconfig libpng sndfile")
if(VANTEL_WITH_SDL)
  string(PREPEND VANTEL_PC_REQUIRES "sdl2 ")
endif()
configure_package_config_file(cmake/vantelConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/vantelConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vantel PATH_VARS CMAKE_INSTALL_BINDIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/vantelConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vantelConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/vantelConfigVersion.cmake
  cmake/VantelReplayTest.cmake cmake/vantel_replay_run.cmake DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vantel)

# vantel.pc finds the prefix from its own place, so the installed tree may be moved or installed with --prefix.
file(RELATIVE_PATH VANTEL_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(cmake/vantel.pc.in ${CMAKE_CURRENT_BINARY_DIR}/vantel.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vantel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
