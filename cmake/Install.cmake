# What `cmake --install` puts on the system, the Debian package made from it,
# and the tests that keep both in a shape the desktop understands.
#
# The desktop knows the program by one id: the desktop entry, the AppStream
# metainfo and the icon are all named after it.
include(GNUInstallDirs)

set(BRINDLEMAR_DESKTOP_ID "org.tallowmere.brindlemar")
set(BRINDLEMAR_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)
cmake_path(NORMAL_PATH BRINDLEMAR_PACKAGING_DIR)
set(BRINDLEMAR_ICON_DIR ${CMAKE_CURRENT_LIST_DIR}/../resources/icons)
cmake_path(NORMAL_PATH BRINDLEMAR_ICON_DIR)
# The sizes the program icon is drawn at (scripts/draw-pictures).
set(BRINDLEMAR_ICON_SIZES 16 32 48 64 128 256)

install(TARGETS brindlemar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET brindlemar-reg)
  install(TARGETS brindlemar-reg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The hosts helper sits where the program looks for it, libexec/brindlemar
# beside its bin folder, with the polkit action that lets pkexec run it. The
# action names the helper by its installed path, known only at install time.
# polkit reads actions from /usr/share/polkit-1/actions alone, whatever the
# prefix, and only root may write there: an install by another user leaves
# the action out and says how to add it (the "polkit" component).
set(BRINDLEMAR_POLKIT_ACTIONS_DIR "/usr/share/polkit-1/actions"
    CACHE PATH "Where polkit reads its actions from")
if(TARGET brindlemar-hosts-helper)
  install(TARGETS brindlemar-hosts-helper RUNTIME DESTINATION libexec/brindlemar)
  install(CODE "
    set(HOSTS_HELPER \"\${CMAKE_INSTALL_PREFIX}/libexec/brindlemar/brindlemar-hosts-helper\")
    set(actions \"\$ENV{DESTDIR}${BRINDLEMAR_POLKIT_ACTIONS_DIR}\")
    set(policy \"\${actions}/${BRINDLEMAR_DESKTOP_ID}.hosts.policy\")
    execute_process(COMMAND \"\${CMAKE_COMMAND}\" -E make_directory \"\${actions}\"
                    RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
    execute_process(COMMAND test -w \"\${actions}\" RESULT_VARIABLE writable)
    if(made EQUAL 0 AND writable EQUAL 0)
      message(STATUS \"Installing: \${policy}\")
      configure_file(\"${BRINDLEMAR_PACKAGING_DIR}/${BRINDLEMAR_DESKTOP_ID}.hosts.policy.in\" \"\${policy}\" @ONLY)
    else()
      message(WARNING \"\${actions} cannot be written, so the hosts manager cannot save the hosts file \"
                      \"from this install. As root, add its polkit action with: \"
                      \"cmake --install <build folder> --prefix \${CMAKE_INSTALL_PREFIX} --component polkit\")
    endif()
  " COMPONENT polkit)
endif()

foreach(size ${BRINDLEMAR_ICON_SIZES})
  install(FILES ${BRINDLEMAR_ICON_DIR}/SETICO-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${BRINDLEMAR_DESKTOP_ID}.png)
endforeach()
install(FILES ${BRINDLEMAR_PACKAGING_DIR}/${BRINDLEMAR_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BRINDLEMAR_PACKAGING_DIR}/${BRINDLEMAR_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages and the package's changelog, compressed as Debian wants
# them (gzip -9n: no name or time stamp inside, so every build is the same),
# and the terms of use in machine-readable form.
set(BRINDLEMAR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/brindlemar)
set(compressed "")
foreach(source man/brindlemar.1 man/brindlemar-reg.1 debian/changelog)
  get_filename_component(name ${source} NAME)
  set(output ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9n -c ${BRINDLEMAR_PACKAGING_DIR}/${source} > ${output}
    DEPENDS ${BRINDLEMAR_PACKAGING_DIR}/${source}
    COMMENT "Compressing ${source}" VERBATIM)
  list(APPEND compressed ${output})
endforeach()
add_custom_target(brindlemar-docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/packaging/brindlemar.1.gz ${CMAKE_BINARY_DIR}/packaging/brindlemar-reg.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${BRINDLEMAR_PACKAGING_DIR}/debian/copyright
        DESTINATION ${BRINDLEMAR_DOC_DIR})

# The Debian package: `cpack -G DEB` in the build folder, or the `package`
# target. dpkg-shlibdeps finds the libraries the programs link; the rest are
# loaded at run time and named here: the engine's helper process and the Qt
# platform plugins (X11) without which no window opens.
set(BRINDLEMAR_PACKAGE_MAINTAINER "Tallowmere <brindlemar@tallowmere.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "brindlemar")
set(CPACK_PACKAGE_VENDOR "Tallowmere")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${BRINDLEMAR_PACKAGE_MAINTAINER}")
# The summary may not start with the package's name; the description's
# lines are kept under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "web browser with single windows or one frame of many pages")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Brindlemar 8 is a web browser for the desktop on Qt WebEngine. Pages open in
single windows, or in one frame window that holds many page windows.
.
It keeps favorites and a history of visited pages, closes the popup windows
pages open, and shows four pages side by side in its WebReview window. Its
hosts manager blocks or redirects domains through the system's hosts file.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "web")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRINDLEMAR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6webenginecore6-bin, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, pkexec")
include(CPack)

if(BUILD_TESTING)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
    message(WARNING "desktop-file-validate or appstreamcli is missing "
                    "(scripts/install-deps.sh installs them): their tests fail")
  endif()
  if(NOT DESKTOP_FILE_VALIDATE)
    set(DESKTOP_FILE_VALIDATE desktop-file-validate)
  endif()
  if(NOT APPSTREAMCLI)
    set(APPSTREAMCLI appstreamcli)
  endif()
  # The metainfo names its maker with developer_name, the only form Debian
  # 12's AppStream (0.16) reads; AppStream 1.0 (Debian 13) reads it too but
  # has a newer form and would fail the strict check for using the old one.
  set(APPSTREAM_OVERRIDES "")
  execute_process(COMMAND ${APPSTREAMCLI} --version OUTPUT_VARIABLE appstream_version
                  ERROR_QUIET RESULT_VARIABLE appstream_found)
  if(appstream_found EQUAL 0 AND appstream_version MATCHES "([0-9]+)\\.[0-9]+"
     AND CMAKE_MATCH_1 GREATER_EQUAL 1)
    set(APPSTREAM_OVERRIDES
        "--override=developer-name-tag-deprecated=pedantic,developer-info-missing=pedantic")
  endif()
  find_program(XMLLINT xmllint)
  if(NOT XMLLINT)
    set(XMLLINT xmllint)
  endif()

  add_test(NAME install_desktop_entry_valid
           COMMAND ${DESKTOP_FILE_VALIDATE}
                   ${BRINDLEMAR_PACKAGING_DIR}/${BRINDLEMAR_DESKTOP_ID}.desktop)
  add_test(NAME install_metainfo_valid
           COMMAND ${APPSTREAMCLI} validate --no-net --pedantic --strict ${APPSTREAM_OVERRIDES}
                   ${BRINDLEMAR_PACKAGING_DIR}/${BRINDLEMAR_DESKTOP_ID}.metainfo.xml)
  # Installs the build into a scratch DESTDIR and checks what landed there.
  add_test(NAME install_layout
           COMMAND ${CMAKE_COMMAND}
                   -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DSTAGE=${CMAKE_BINARY_DIR}/install-check
                   -DDESKTOP_ID=${BRINDLEMAR_DESKTOP_ID}
                   -DVERSION=${PROJECT_VERSION}
                   "-DICON_SIZES=${BRINDLEMAR_ICON_SIZES}"
                   -DAPPSTREAMCLI=${APPSTREAMCLI}
                   -DAPPSTREAM_OVERRIDES=${APPSTREAM_OVERRIDES}
                   -DXMLLINT=${XMLLINT}
                   -P ${CMAKE_CURRENT_LIST_DIR}/InstallCheck.cmake)
  set_tests_properties(install_desktop_entry_valid install_metainfo_valid install_layout
                       PROPERTIES TIMEOUT 120)
endif()
