# Read by cpack before it makes the package. The archive it writes takes the file names' bytes
# through the locale's character set: under C or POSIX (a shell with no LANG) a Cyrillic name
# such as "data/training2/1 Базовая.csv" cannot be added. C.UTF-8 is always there.
execute_process(COMMAND locale charmap OUTPUT_VARIABLE charmap OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET)
if(NOT charmap STREQUAL "UTF-8")
  set(ENV{LC_ALL} C.UTF-8)
endif()
