# `cpack -G DEB` in a build folder: tesmar_<version>_amd64.deb with everything
# `cmake --install` puts in place under /usr, its library dependencies found by
# dpkg-shlibdeps. The desktop, MIME and icon caches are refreshed by the
# triggers of the packages that own them, so there are no maintainer scripts.
set(CPACK_PACKAGE_NAME tesmar)
set(CPACK_PACKAGE_VENDOR Valdane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "straightedge-and-compass constructions in the plane")
# Debian shows the description as it is written: lines below 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tesmar is a desktop workspace for straightedge-and-compass constructions.\n"
       "Every construction starts from two given points; choosing two points\n"
       "offers the line through them or a circle about one through the other,\n"
       "choosing two lines or circles offers the points where they cross.\n"
       "Constructions are saved as steps and replayed when opened; the drawing\n"
       "prints and exports as PNG, SVG or PDF. tesmar-cli lists and draws\n"
       "construction files from the command line.")
set(CPACK_PACKAGE_CONTACT "Valdane <tesmar@valdane.invalid>")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window draws its text with whatever font the system has; without one
# every glyph is a box. Qt's own translations put the standard dialogs (files,
# printing) into the window's language; without them those stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-translations-l10n")

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
