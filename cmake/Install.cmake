# Install rules and the exported package: find_package(vantel CONFIG) and pkg-config's vantel.pc.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VANTEL_INCLUDE_SUBDIR ${CMAKE_INSTALL_INCLUDEDIR}/vantel)

install(TARGETS vantel EXPORT vantelTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES vantel.h ${VANTEL_GENERATED_DIR}/vantel_version.h DESTINATION ${VANTEL_INCLUDE_SUBDIR})
foreach(folder app display draw input sound util platform)
  install(DIRECTORY ${folder}/ DESTINATION ${VANTEL_INCLUDE_SUBDIR}/${folder}
    FILES_MATCHING PATTERN "*.h" PATTERN "demo" EXCLUDE PATTERN "testing" EXCLUDE PATTERN "resources" EXCLUDE)
endforeach()
# The installed demo finds a shared library in the installed tree's own lib folder.
if(BUILD_SHARED_LIBS)
  file(RELATIVE_PATH VANTEL_BIN_TO_LIB /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
  set_target_properties(vantel-demo PROPERTIES INSTALL_RPATH "$ORIGIN/${VANTEL_BIN_TO_LIB}")
endif()
install(TARGETS vantel-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vantel-shot-compare EXPORT vantelTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vantel/data FILES_MATCHING PATTERN "*.bmp")

install(EXPORT vantelTargets NAMESPACE vantel:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vantel)
configure_package_config_file(cmake/vantelConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/vantelConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vantel)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/vantelConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vantelConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/vantelConfigVersion.cmake
  cmake/VantelReplayTest.cmake cmake/vantel_replay_run.cmake DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vantel)

# vantel.pc finds the prefix from its own place, so the installed tree may be moved or installed with --prefix.
file(RELATIVE_PATH VANTEL_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(cmake/vantel.pc.in ${CMAKE_CURRENT_BINARY_DIR}/vantel.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vantel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
