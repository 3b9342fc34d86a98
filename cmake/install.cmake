# numbrawl as desktop software: the icon at the theme's sizes, the installed tree (cmake
# --install), the Debian package (make package) and the test of both.
#
# Installed under the prefix (/usr in the package):
#   bin/numbrawl
#   share/applications/numbrawl.desktop
#   share/metainfo/<NB_APP_ID>.metainfo.xml
#   share/icons/hicolor/<N>x<N>/apps/numbrawl.png   for each of NB_ICON_SIZES
#   share/man/man6/numbrawl.6.gz
# The files themselves are under dist/; the version is the project's (CMakeLists.txt).
include(GNUInstallDirs)

# The studio's web site (GameController::companyWebSite): the AppStream id is its reversed name,
# and the metainfo and the package point at it; the id changes with it.
set(NB_WEB_SITE quillmoss.com)
set(NB_HOMEPAGE https://${NB_WEB_SITE}/numbrawl)
string(REPLACE "." ";" NB_SITE_PARTS ${NB_WEB_SITE})
list(REVERSE NB_SITE_PARTS)
list(JOIN NB_SITE_PARTS "." NB_SITE_REVERSED)
set(NB_APP_ID ${NB_SITE_REVERSED}.numbrawl)

# The day the project's version was released, for the metainfo and the man page.
set(NB_RELEASE_DATE 2026-12-24)

# The icon theme's sizes, painted by the game's own icon painter (content/icon_art.h).
set(NB_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(NB_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
add_executable(numbrawl_icons tools/write_icons.cpp)
target_compile_options(numbrawl_icons PRIVATE ${NB_WARNINGS})
target_link_libraries(numbrawl_icons PRIVATE numbrawl_lib)
set(NB_ICON_FILES)
foreach(size ${NB_ICON_SIZES})
  list(APPEND NB_ICON_FILES ${NB_ICON_DIR}/${size}x${size}.png)
endforeach()
add_custom_command(OUTPUT ${NB_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${NB_ICON_DIR}
  COMMAND numbrawl_icons ${NB_ICON_DIR} ${NB_ICON_SIZES}
  DEPENDS numbrawl_icons
  COMMENT "Painting the icon at the theme's sizes"
  VERBATIM)

# The metainfo and the man page carry the version; Debian keeps man pages compressed.
set(NB_DIST_DIR ${PROJECT_BINARY_DIR}/dist)
set(NB_METAINFO ${NB_DIST_DIR}/${NB_APP_ID}.metainfo.xml)
configure_file(dist/numbrawl.metainfo.xml.in ${NB_METAINFO} @ONLY)
configure_file(dist/numbrawl.6.in ${NB_DIST_DIR}/numbrawl.6 @ONLY)
add_custom_command(OUTPUT ${NB_DIST_DIR}/numbrawl.6.gz
  COMMAND gzip -9nkf numbrawl.6
  WORKING_DIRECTORY ${NB_DIST_DIR}
  DEPENDS ${NB_DIST_DIR}/numbrawl.6
  VERBATIM)
add_custom_target(numbrawl_desktop_files ALL DEPENDS ${NB_ICON_FILES} ${NB_DIST_DIR}/numbrawl.6.gz)

install(TARGETS numbrawl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES dist/numbrawl.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${NB_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${NB_ICON_SIZES})
  install(FILES ${NB_ICON_DIR}/${size}x${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME numbrawl.png)
endforeach()
install(FILES ${NB_DIST_DIR}/numbrawl.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package: numbrawl_<version>_<arch>.deb in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numbrawl)
set(CPACK_PACKAGE_VENDOR Quillmoss)
set(CPACK_PACKAGE_CONTACT "Quillmoss <games@${NB_WEB_SITE}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "answer sums fast to win a fist fight")
set(CPACK_PACKAGE_DESCRIPTION "A casual fighting game powered by arithmetic: drag the right digit into
the equation's slot, and your fighter punches, kicks, strikes or shields with
a power that drains while you think.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON) # the stack traces' names come from the dynamic symbols, which stay
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${NB_HOMEPAGE})
# The linked libraries are found by dpkg-shlibdeps. SDL and libepoxy open the OpenGL libraries
# while running, and the text needs its font, so those are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
include(CPack)

# The installed tree, tested: install into a temporary folder, run the installed game, validate
# the desktop entry, the metainfo and the man page.
if(NUMBRAWL_BUILD_TESTS)
  add_test(NAME Install.InstalledGameRunsAndValidates
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-install ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${NB_APP_ID})
  set_tests_properties(Install.InstalledGameRunsAndValidates PROPERTIES TIMEOUT 60)
endif()
