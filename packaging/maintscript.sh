#!/bin/sh
# preinst, postinst and postrm alike: the packages before 4.60-1 kept the built-in data and the
# skins as folders in the program folder, which are links into /usr/share/dorv now. dpkg alone
# does not turn a folder into a link on an upgrade.
set -e
dpkg-maintscript-helper dir_to_symlink /usr/lib/dorv/data ../../share/dorv/data 4.60-1~ -- "$@"
dpkg-maintscript-helper dir_to_symlink /usr/lib/dorv/skins ../../share/dorv/skins 4.60-1~ -- "$@"
