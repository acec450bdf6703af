# Installing for desktop environments and the Debian package. Included at the end of the top level.
include(GNUInstallDirs)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/mirelo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/mirelo-32.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME mirelo.png)

# The tool that made mirelo-32.png from the window's artwork; built only when asked for.
add_executable(mirelo-render-icon EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/render_icon.cpp)
target_link_libraries(mirelo-render-icon PRIVATE mirelo_ui)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirelo)
set(CPACK_PACKAGE_VENDOR mirelo)
set(CPACK_PACKAGE_CONTACT "mirelo maintainers <maintainers@mirelo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "composer of boot animations for dictionary LCDs")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The body under the summary line; CPack indents and wraps it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "mirelo composes the boot animation (*.ani) of the monochrome LCD of handheld\n\
electronic dictionaries from up to 20 one-bit BMP pictures, each with its own\n\
motion, previews it and saves it. mirelo-ani builds the same files from the\n\
command line, and inspects, extracts and plays them and prepares pictures.")
# The libraries the programs link come from dpkg-shlibdeps; the window's Chinese texts want a CJK font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk")
include(CPack)
