# The Debian package, made by "cpack -G DEB" in the build directory: what
# "cmake --install" puts under /usr, with the files Debian asks of every
# package in /usr/share/doc/tauschmatik. Its dependencies are read from the
# programs' shared libraries by dpkg-shlibdeps, and Qt's German texts for the
# standard widgets (the edit menu, the message box's buttons) added to them.
include(GNUInstallDirs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tauschmatik)
set(CPACK_PACKAGE_VENDOR "Tauschmatik-Entwickler")
set(CPACK_PACKAGE_CONTACT "Tauschmatik-Entwickler <tauschmatik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "count the ways to pay an amount with coins")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tauschmatik counts in how many ways an amount can be paid exactly with a list\n"
  "of coin values, each usable any number of times, and finds the largest amount\n"
  "those coins can't pay (the Frobenius number). Its window speaks German.\n"
  "tauschmatik-cli answers the same in a terminal.")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Installed straight into /usr, so that the desktop entry names the program
# where the package puts it.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)

set(doc_folder ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
execute_process(COMMAND date -u -R -d "${TAUSCHMATIK_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE release_date_rfc2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(debian/changelog.in changelog @ONLY)
include(${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake)
gzip_file(changelog)
install(FILES debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc_folder})

include(CPack)
