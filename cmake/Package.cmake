# The Debian package, built from the build tree by `cpack -G DEB` (in the build folder): the
# install rules of Install.cmake under /usr, stripped. The libraries the programs link come from
# dpkg-shlibdeps; what they load at run time is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorv)
set(CPACK_PACKAGE_VENDOR "Vomo-Soft")
set(CPACK_PACKAGE_CONTACT "Vomo-Soft <support@vomo-soft.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Дневник питания, физической активности и состояния тела")
set(CPACK_PACKAGE_DESCRIPTION
  "Дневник питания, воды, активности, тренировок, замеров тела, показаний и фотоотчётов для \
одного или нескольких профилей; читает и пишет папку данных программы для Windows без изменений.")
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install runs with the package's own prefix, so the desktop entry names /usr/bin/dorv.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded, not linked: the web engine's process, the sound plugins of the melody helper, Qt's own
# translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6webenginecore6-bin, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-translations-l10n")
include(CPack)
