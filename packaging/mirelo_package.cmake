# Installing for desktop environments and the Debian package. Included at the end of the top level.
include(GNUInstallDirs)
set(packaging ${CMAKE_CURRENT_LIST_DIR})

install(FILES ${packaging}/mirelo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/invalid.mirelo.mirelo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/mirelo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${packaging}/mirelo-ani.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME mirelo-ani)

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

# The man pages, from scdoc sources. AUTO builds them when scdoc is there; script/package asks for ON.
set(MIRELO_MAN_PAGES AUTO CACHE STRING "Build the man pages with scdoc: ON, OFF or AUTO")
if(NOT MIRELO_MAN_PAGES STREQUAL OFF)
  find_program(MIRELO_SCDOC scdoc)
  if(NOT MIRELO_SCDOC AND MIRELO_MAN_PAGES STREQUAL ON)
    message(FATAL_ERROR "The man pages need scdoc (script/setup package installs it)")
  endif()
endif()
if(MIRELO_SCDOC AND NOT MIRELO_MAN_PAGES STREQUAL OFF)
  set(man_pages)
  foreach(page mirelo mirelo-ani)
    set(out ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
    add_custom_command(OUTPUT ${out}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                       COMMAND sh ${packaging}/man/make_man.sh ${MIRELO_SCDOC} ${packaging}/man/${page}.1.scd ${out}
                               ${packaging}/changelog
                       DEPENDS ${packaging}/man/${page}.1.scd ${packaging}/man/make_man.sh ${packaging}/changelog
                       VERBATIM)
    list(APPEND man_pages ${out})
  endforeach()
  add_custom_target(mirelo-man ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The copyright file and the changelog, compressed without a time stamp as Debian wants it.
set(changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
                   COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${packaging}/changelog ${changelog}
                   DEPENDS ${packaging}/changelog
                   VERBATIM)
add_custom_target(mirelo-doc ALL DEPENDS ${changelog})
install(FILES ${packaging}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A stripped install (the package's) also drops the compiler's version notes, as Debian's own tools do.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  foreach(program mirelo mirelo-ani)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()")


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
# The libraries the programs link come from dpkg-shlibdeps, and Qt's own translations, which speak the
# window's language in Qt's dialogs and buttons, and Qt's SVG image reader, which the import reads drawings
# with, are added to them; the window's Chinese texts want a CJK font.
# The window's English is built into the program. libwebpmux3 and libwebp7, which the WebP export links,
# come from dpkg-shlibdeps with the other libraries, in the versions the build used.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk")
include(CPack)
