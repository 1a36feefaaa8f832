# `cmake --install` lays the program out as a Linux desktop expects: the executable in bin/, its
# icons, sound, catalogs and ajustes.ini in share/tarvik/, a desktop entry and the hicolor icons.
# The program finds share/tarvik/ from its own folder, so any prefix works.
include(GNUInstallDirs)
set(TARVIK_DATOS ${CMAKE_INSTALL_DATADIR}/tarvik)
file(RELATIVE_PATH TARVIK_DATOS_DESDE_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tarvik)
set_property(SOURCE app/carpetas.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TARVIK_DATOS_DESDE_BIN="${TARVIK_DATOS_DESDE_BIN}")

install(TARGETS tarvik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TARVIK_BIN}/icons ${TARVIK_BIN}/sonidos ${TARVIK_BIN}/locale DESTINATION ${TARVIK_DATOS})
install(FILES ${TARVIK_BIN}/ajustes.ini DESTINATION ${TARVIK_DATOS})
install(FILES ${CMAKE_SOURCE_DIR}/cmake/tarvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${TARVIK_HICOLOR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/icons/tarvik.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
