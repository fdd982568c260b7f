# What `cmake --install` puts where, and the Debian package CPack makes from it (cpack -G DEB).
include(GNUInstallDirs)

set(NUVEX_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
install(TARGETS nuvex nuvex-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Loaded by nuvex-cli when it draws a chart.
install(TARGETS nuvex-charts LIBRARY DESTINATION ${NUVEX_CHART_MODULE_DIR})
# setup performs the setup.inf beside it; its paths lead from there back to the prefix.
install(TARGETS setup nuvex-install RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/nuvex)
install(FILES ${NUVEX_PACKAGING}/setup.inf DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/nuvex)
install(FILES ${NUVEX_PACKAGING}/nuvex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${NUVEX_PACKAGING}/nuvex-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME nuvex.xml)
install(FILES ${NUVEX_PACKAGING}/icons/nuvex.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${NUVEX_PACKAGING}/icons/nuvex-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME nuvex.png)
endforeach()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nuvex)
install(FILES ${NUVEX_PACKAGING}/man/nuvex.1 ${NUVEX_PACKAGING}/man/nuvex-cli.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Made by "nuvex-cli --completion bash" (a test keeps it equal to the program's option tables).
install(FILES ${NUVEX_PACKAGING}/completion/nuvex-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# cpack installs without building everything first (tests, fuzzers); tools/package.sh builds the
# installed targets before it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_PACKAGE_NAME nuvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Nuvex developers <nuvex@example.org>")
set(CPACK_PACKAGE_VENDOR "Nuvex developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portfolio manager for private investors")
# The first line is the summary above; CPack indents these lines and writes " ." for the blank one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Nuvex keeps one card per stock or fund in a portfolio file (.nvx): purchases,
sales, dividends and fees. From the cards it computes shares held, average
prices and the yield per year, a sorted portfolio summary, statistics, a top
ten and a one-year time development, in English and German.

nuvex-cli gives every report on the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian wants the copyright file and a compressed changelog beside the documentation.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/NuvexDebianDocs.cmake)
set(CPACK_NUVEX_DEBIAN_DOCS ${NUVEX_PACKAGING}/debian)
include(CPack)
