# Runs at install time, when the prefix is known (cmake --install --prefix, or the package's
# /usr): writes the desktop entry, whose Exec names the installed program by its full path, so
# the menu starts it wherever it was installed. Needs dorv_desktop_template.
set(program "${CMAKE_INSTALL_PREFIX}/bin/dorv")
# One quoted argument of the Exec key, then escaped as a value of the entry.
string(REPLACE "\\" "\\\\" exec "${program}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" DORV_EXEC "\"${exec}\"")

set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/dorv.desktop")
message(STATUS "Installing: ${destination}")
configure_file("${dorv_desktop_template}" "${destination}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destination}")
