# Installing for desktop environments and the Debian package. Included at the end of the top level.
include(GNUInstallDirs)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/mirelo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(packaging ${CMAKE_CURRENT_LIST_DIR})

# The icon at each size it is drawn for, rendered from the window's artwork on the offscreen platform, and
# the scalable one drawn after it.
add_executable(mirelo-render-icon ${packaging}/render_icon.cpp)
target_link_libraries(mirelo-render-icon PRIVATE mirelo_ui)
set(icons ${PROJECT_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${icons}/rendered
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${icons}
                   # Qt's font and platform caches outlive the run; a sanitizer build must not count them.
                   COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:mirelo-render-icon> ${icons}
                   COMMAND ${CMAKE_COMMAND} -E touch ${icons}/rendered
                   DEPENDS mirelo-render-icon
                   COMMENT "Rendering the icon at each size"
                   VERBATIM)
add_custom_target(mirelo-icons ALL DEPENDS ${icons}/rendered)
install(DIRECTORY ${icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor FILES_MATCHING PATTERN "*.png")
install(FILES ${packaging}/icons/mirelo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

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
