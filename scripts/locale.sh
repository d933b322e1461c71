# Sourced by the scripts that build, test or package: file names are taken as UTF-8 (the skins
# and the built-in training programs have Cyrillic names), also in a shell with no LANG.
# C.UTF-8 is on every Debian machine.
[ "$(locale charmap 2>/dev/null)" = "UTF-8" ] || export LC_ALL=C.UTF-8
