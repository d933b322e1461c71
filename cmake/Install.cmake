# The installed program: one program folder <prefix>/lib/dorv/ that holds dorv with everything it
# finds beside itself (the updater, the melody helper, the web plugin, data/ and skins/), a link
# <prefix>/bin/dorv, the desktop entry and the icon in the hicolor theme. Under /usr or /opt the
# program keeps its data in the user's data folder; elsewhere (~/.local) beside itself, where the
# updater can also replace it.
set(DORV_PROGRAM_FOLDER lib/dorv)

install(TARGETS dorv update_dorv dorv_melody RUNTIME DESTINATION ${DORV_PROGRAM_FOLDER})
install(TARGETS dorv_web LIBRARY DESTINATION ${DORV_PROGRAM_FOLDER})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/data ${PROJECT_SOURCE_DIR}/resources/skins
  DESTINATION ${DORV_PROGRAM_FOLDER})

# A relative link: it holds under any prefix and inside the package. The program resolves it
# and finds its folder.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/install-links)
file(CREATE_LINK ../${DORV_PROGRAM_FOLDER}/dorv ${PROJECT_BINARY_DIR}/install-links/dorv SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/install-links/dorv DESTINATION bin)

# The icon theme's pictures, painted from the program's own drawing at build time.
add_executable(dorv_iconpainter ${PROJECT_SOURCE_DIR}/resources/IconPainterMain.cpp)
target_link_libraries(dorv_iconpainter PRIVATE dorv_pictures dorv_warnings)
set(DORV_ICON_THEME ${PROJECT_BINARY_DIR}/icons/hicolor)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/icons/painted
  COMMAND dorv_iconpainter ${DORV_ICON_THEME}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/icons/painted
  DEPENDS dorv_iconpainter
  COMMENT "Painting the program's icon"
  VERBATIM)
add_custom_target(dorv_icons ALL DEPENDS ${PROJECT_BINARY_DIR}/icons/painted)
install(DIRECTORY ${DORV_ICON_THEME} DESTINATION share/icons)

install(CODE "set(dorv_desktop_template \"${PROJECT_SOURCE_DIR}/resources/dorv.desktop.in\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/DesktopEntry.cmake\")")
