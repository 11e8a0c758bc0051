# The Debian package of an install: `cpack -G DEB` in the build folder (see
# scripts/package) makes kvarnel_VERSION_ARCH.deb. Its dependencies are
# computed by dpkg-shlibdeps from what the programs link, not listed here;
# the menu entry, icons and course type are registered by the triggers of
# desktop-file-utils, the icon theme and shared-mime-info.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kvarnel developers")
set(CPACK_PACKAGE_CONTACT "Kvarnel developers <maintainers@users.noreply.c-seed-ce6c40fd.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player for interactive school textbooks")
# The first line of the package's description is the summary above; this is
# the rest, which CPack indents as Debian's control file wants it.
set(CPACK_PACKAGE_DESCRIPTION
"Kvarnel opens school textbook courses without a network: theory and
summary pages, tests and an exam marked from 2 to 5, a journal of results,
full-text search, print preview and printing, pictures, galleries, tables,
diagrams, sound, video and Flash movies. Every window is built from the
course itself.

The package holds the player with a demo course, the course packer kvpack,
the course checker kvcheck and the guide for teachers who write courses.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Movies and sound play through GStreamer's plugins, which nothing links.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-good, gstreamer1.0-libav, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
