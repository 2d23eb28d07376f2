# The .deb package: `cpack` in the build folder (or `cpack -G DEB`) makes it from what
# `cmake --install` installs, below /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME verilune)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Marrowby Software")
set(CPACK_PACKAGE_CONTACT "Marrowby Software")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Decision table editor")
set(CPACK_PACKAGE_DESCRIPTION
    "Verilune builds decision tables: conditions, actions and every rule they make. It finds \
contradicting rules and rules without an action, reduces tables, exports them as HTML and \
imports Corvale plan files. verilune-cli does the same checks in a build.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop's caches (menu, file types, icons) are refreshed by the triggers of these.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
include(CPack)
