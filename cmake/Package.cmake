# The Debian package, built from the build tree by `cpack -G DEB` (in the build folder): the
# install rules of Install.cmake under /usr, stripped. The libraries the programs link come from
# dpkg-shlibdeps; what they load at run time is named here.

# The version is the project's with the Debian revision of the newest entry of the package's
# changelog, which must be about this version.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^dorv \\(([^-]+)-([0-9]+)\\) ")
  message(FATAL_ERROR "packaging/changelog.Debian does not begin with an entry \"dorv (x-n)\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR
    "packaging/changelog.Debian is about ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorv)
set(CPACK_PACKAGE_VENDOR "Vomo-Soft")
set(CPACK_PACKAGE_CONTACT "Vomo-Soft <support@vomo-soft.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Дневник питания, физической активности и состояния тела")
# One line of the control file each, as Debian wraps them, below 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Virozedoror eduvoza Вомо ведёт для одного или нескольких профилей дневник:"
  "что съедено и выпито за день, активность и тренировки, замеры тела,"
  "показания и фотоотчёты. Программа считает калории, белки, жиры и углеводы"
  "по личным нормам, оценивает день и строит статистику и графики; ищет"
  "продукты в русской и английской базах, ведёт рецепты, программы"
  "тренировок и напоминания, печатает таблицы, обменивается данными с"
  "телефоном и другим компьютером."
  ""
  "Папку данных версии программы для Windows читает и пишет без изменений."
  "Интерфейс программы на русском языке.")
# The site root of the server settings' default main server.
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vomo-soft.example/")
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install runs with the package's own prefix, so the desktop entry names /usr/bin/dorv.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link are named by cmake/PackageConfig.cmake, not by CPack's own
# run of dpkg-shlibdeps: that would also add ldconfig calls for the web plugin, which lies in no
# folder of the system's libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DORV_LINKING_FILES ${PROJECT_BINARY_DIR}/dorv ${PROJECT_BINARY_DIR}/update_dorv
  ${PROJECT_BINARY_DIR}/dorv_melody ${PROJECT_BINARY_DIR}/dorv_web.so)
set(CPACK_DORV_SHLIBDEPS_DIR ${PROJECT_BINARY_DIR}/package-shlibdeps)
# Loaded, not linked: the sound plugins of the melody helper, Qt's own translations. (The web
# engine's process comes with the library the plugin links.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-translations-l10n")
# Pages, folders and files open through the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)

# Read by cpack itself when it makes the package.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackageConfig.cmake)
include(CPack)
