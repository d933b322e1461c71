# The installed program: one program folder <prefix>/lib/dorv/ that holds dorv with everything it
# finds beside itself (the updater, the melody helper, the web plugin, data/ and skins/), a link
# <prefix>/bin/dorv, the desktop entry, the icon in the hicolor theme, the AppStream metadata, the
# manual pages and the documents of the package. Under /usr or /opt the program keeps its data in
# the user's data folder; elsewhere (~/.local) beside itself, where the updater can also replace
# it.
set(DORV_PROGRAM_FOLDER lib/dorv)
set(DORV_DOC_FOLDER share/doc/dorv)
set(DORV_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS dorv update_dorv dorv_melody RUNTIME DESTINATION ${DORV_PROGRAM_FOLDER})
install(TARGETS dorv_web LIBRARY DESTINATION ${DORV_PROGRAM_FOLDER})
# data/ and skins/ stay folders of the program folder: the packages before held them there, and
# dpkg turns a folder into a link only through maintainer scripts.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/data ${PROJECT_SOURCE_DIR}/resources/skins
  DESTINATION ${DORV_PROGRAM_FOLDER})

# A relative link: it holds under any prefix and inside the package. The program resolves it
# and finds its folder.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/install-links)
file(CREATE_LINK ../${DORV_PROGRAM_FOLDER}/dorv ${PROJECT_BINARY_DIR}/install-links/dorv SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/install-links/dorv DESTINATION bin)

# The icon theme's pictures, painted at build time (app/CMakeLists.txt).
install(DIRECTORY ${DORV_ICON_THEME} DESTINATION share/icons)

install(CODE "set(dorv_desktop_template \"${PROJECT_SOURCE_DIR}/resources/dorv.desktop.in\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/DesktopEntry.cmake\")")
install(FILES ${DORV_PACKAGING}/example.vomo_soft.dorv.metainfo.xml DESTINATION share/metainfo)

# Manual pages and changelogs are installed compressed, as Debian keeps them: gzip -9n, so the
# package is the same whenever it is made.
set(DORV_GZIPPED ${PROJECT_BINARY_DIR}/gzipped)
find_program(DORV_GZIP gzip REQUIRED)
set(gzipped)
function(dorv_install_gzipped source name destination)
  set(plain ${DORV_GZIPPED}/${destination}/${name})
  if(source MATCHES "\\.in$")
    configure_file(${source} ${plain} @ONLY)
  else()
    configure_file(${source} ${plain} COPYONLY)
  endif()
  add_custom_command(OUTPUT ${plain}.gz
    COMMAND ${DORV_GZIP} -9nkf ${plain}
    DEPENDS ${plain}
    VERBATIM)
  set(gzipped ${gzipped} ${plain}.gz PARENT_SCOPE)
  install(FILES ${plain}.gz DESTINATION ${destination})
endfunction()
dorv_install_gzipped(${DORV_PACKAGING}/dorv.1.in dorv.1 share/man/man1)
dorv_install_gzipped(${DORV_PACKAGING}/dorv.ru.1.in dorv.1 share/man/ru/man1)
dorv_install_gzipped(${DORV_PACKAGING}/update_dorv.1 update_dorv.1 share/man/man1)
dorv_install_gzipped(${DORV_PACKAGING}/update_dorv.ru.1 update_dorv.1 share/man/ru/man1)
dorv_install_gzipped(${DORV_PACKAGING}/changelog changelog ${DORV_DOC_FOLDER})
dorv_install_gzipped(${DORV_PACKAGING}/changelog.Debian changelog.Debian ${DORV_DOC_FOLDER})
add_custom_target(dorv_gzipped ALL DEPENDS ${gzipped})
install(FILES ${DORV_PACKAGING}/copyright DESTINATION ${DORV_DOC_FOLDER})
