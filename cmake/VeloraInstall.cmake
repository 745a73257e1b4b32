# Install rules, desktop integration (menu entry, icon, AppStream metainfo) and the Debian package.
include(GNUInstallDirs)

set(VELORA_APP_ID net.velora.Velora)
set(VELORA_RELEASE_DATE 2026-12-13)
set(VELORA_INSTALL_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/velora)
set(VELORA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/velora)

# The programs find the installed folders relative to their own folder, so a tree installed with
# any prefix (cmake --install --prefix, the package) runs where it lands.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/core/paths.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             VELORA_INSTALL_BINDIR="${CMAKE_INSTALL_BINDIR}"
             VELORA_INSTALL_LIBEXECDIR="${VELORA_INSTALL_LIBEXECDIR}"
             VELORA_INSTALL_DATADIR="${VELORA_INSTALL_DATADIR}")

# Programs: the main program with the lower-case launcher name the menu entry runs, the CLI and
# the sample generator on PATH, the updater in the library-exec folder (started by Velora only).
install(TARGETS Velora velora-cli velora-sample-data RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS Guncelleme RUNTIME DESTINATION ${VELORA_INSTALL_LIBEXECDIR})
# The full command line, which velora-cli hands what it does not run itself.
install(TARGETS velora-cli-full RUNTIME DESTINATION ${VELORA_INSTALL_LIBEXECDIR})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/desktop)
file(CREATE_LINK Velora ${CMAKE_BINARY_DIR}/desktop/velora SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/desktop/velora DESTINATION ${CMAKE_INSTALL_BINDIR})

# Shared files: the offline page the home view shows without a connection.
install(FILES ${CMAKE_SOURCE_DIR}/src/shell/ui/net.html DESTINATION ${VELORA_INSTALL_DATADIR})

# Menu entry and AppStream metadata.
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${VELORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/desktop/${VELORA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${VELORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${VELORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icon: the SVG, and PNG sizes rendered from it for menus that do not draw SVG.
set(VELORA_ICON_SVG ${CMAKE_SOURCE_DIR}/desktop/icons/${VELORA_APP_ID}.svg)
install(FILES ${VELORA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(VELORA_RSVG_CONVERT rsvg-convert)
if(VELORA_RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 16 24 32 48 64 128 256)
    set(folder ${CMAKE_BINARY_DIR}/desktop/icons/${size}x${size})
    add_custom_command(
      OUTPUT ${folder}/${VELORA_APP_ID}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${VELORA_RSVG_CONVERT} -w ${size} -h ${size} -o ${folder}/${VELORA_APP_ID}.png ${VELORA_ICON_SVG}
      DEPENDS ${VELORA_ICON_SVG}
      VERBATIM)
    list(APPEND icon_pngs ${folder}/${VELORA_APP_ID}.png)
    install(FILES ${folder}/${VELORA_APP_ID}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(velora_icons ALL DEPENDS ${icon_pngs})
else()
  message(WARNING "rsvg-convert (librsvg2-bin) not found: the PNG icon sizes are not installed")
endif()

# Debian package: cmake --build build --target package (scripts/package.sh does the whole thing).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velora)
set(CPACK_PACKAGE_VENDOR "Velora Yazılım")
set(CPACK_PACKAGE_CONTACT "Velora Yazılım <destek@velora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turkish customs and foreign-trade legislation library")
set(CPACK_PACKAGE_DESCRIPTION
    "Velora is a reference library of Turkish customs and foreign-trade legislation: a catalogue of\n\
legislation areas, document browsers, favourites, tariff-code (GTİP) tools, binding tariff\n\
information, risk criteria and the updater of the data tree.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.velora.example/)
# Library dependencies come from the linked libraries (dpkg-shlibdeps); what Qt loads at run time
# is named here: the WebEngine helper process, the display plugins, Qt's Turkish translations and
# the document text extractors the full-text index starts as programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6webenginecore6-bin, qt6-qpa-plugins, qt6-translations-l10n, hicolor-icon-theme, libzip4, antiword, catdoc, unrtf")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
