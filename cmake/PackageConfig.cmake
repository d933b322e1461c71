# Read by cpack before it makes the package.

# The archive takes the file names' bytes through the locale's character set: under C or POSIX
# (a shell with no LANG) a Cyrillic name such as "data/training2/1 Базовая.csv" cannot be added.
# C.UTF-8 is always there.
execute_process(COMMAND locale charmap OUTPUT_VARIABLE charmap OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET)
if(NOT charmap STREQUAL "UTF-8")
  set(ENV{LC_ALL} C.UTF-8)
endif()

# The libraries the programs link, as dpkg-shlibdeps names them from the built files (it needs a
# folder with an empty debian/control to work in).
file(MAKE_DIRECTORY ${CPACK_DORV_SHLIBDEPS_DIR}/debian)
file(WRITE ${CPACK_DORV_SHLIBDEPS_DIR}/debian/control "")
execute_process(COMMAND dpkg-shlibdeps -O ${CPACK_DORV_LINKING_FILES}
  WORKING_DIRECTORY ${CPACK_DORV_SHLIBDEPS_DIR}
  OUTPUT_VARIABLE linked OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT linked MATCHES "^shlibs:Depends=(.+)$")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies (${result}): ${linked}")
endif()
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
