# Fails when a file of app/ or of a subsystem includes a header outside its folder's row of the
# table below, or when a file below the shell casts its window to the main window. app/ is the
# ground floor every subsystem stands on; a subsystem knows app/ and itself (online/ also reads
# the other subsystems' widget-free cores); only shell/ knows every page.
#
# Run as: cmake -DROOT=<source folder> -P AppIncludes.cmake
# Optional -DEXCEPTIONS=<a;b> replaces the list of files that may still break the rule (for the
# rule's own test).
cmake_minimum_required(VERSION 3.25)

# folder | the folders its files may include
set(table
  "app/|app/"
  "nutrition/|app/ nutrition/"
  "fitness/|app/ fitness/"
  "online/|app/ online/ nutrition/core/ fitness/core/")

# The program's own top folders: an include starting with another name is Qt, the system or a
# library, and free.
set(own_folders app fitness nutrition online shell updater tests bench resources)

# Files that still reach the main window or another subsystem's pages. The list can only shrink:
# a file that no longer needs its entry fails the build as much as a new file that breaks the rule.
if(NOT DEFINED EXCEPTIONS)
  set(EXCEPTIONS
    # the measurement help shows in the online subsystem's web pane
    fitness/MeasurementsPage.cpp
    # recounts the meals tab's day score through the main window after a diary change
    fitness/TrainingPage.cpp
    # recounts the day score and shows a chosen day on the meals tab through the main window
    fitness/TrainingStatsPage.cpp
    # writes the burner's balance and the training star and reads the profile tab's limit
    nutrition/MealsPage.cpp
    # is built on the main window: the profile's norms, the bases and a listed day's opening
    nutrition/StatisticsPage.cpp
    # reads the profile tab's norms and opens a day through the shell's day switch and norms
    nutrition/TForm7.cpp
    # hands a found product to the meals and products tabs
    online/OnlineSearch.cpp
    # reads the day's ration from the meals tab and the program and diary from the training tab
    online/ReportShare.cpp
    # the synchronisation window drives the main window: saves, the phone's document, uploads
    online/TForm18.cpp
    # after a profile came from another PC: the profile list and the tabs reloaded
    online/TForm18Pc.cpp
    # opens the phone's day through the shell's day switch
    online/TForm18Phone.cpp)
endif()

set(include_regex "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
set(cast_regex "qobject_cast[ \t]*<[ \t]*(const[ \t]+)?TForm1[ \t]*[*&>]")

set(found)
set(breaking)
foreach(row IN LISTS table)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 folder)
  list(GET row 1 allowed)
  separate_arguments(allowed UNIX_COMMAND "${allowed}")
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}*.h ${ROOT}/${folder}*.cpp)
  list(SORT files)
  foreach(name IN LISTS files)
    set(faults)
    file(STRINGS ${ROOT}/${name} lines REGEX "${include_regex}")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "${include_regex}" ignored "${line}")
      set(header "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+" top "${header}")
      if(NOT top IN_LIST own_folders OR NOT header MATCHES "/")
        continue()
      endif()
      set(inside FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          set(inside TRUE)
        endif()
      endforeach()
      if(NOT inside)
        list(APPEND faults "includes ${header}")
      endif()
    endforeach()
    file(STRINGS ${ROOT}/${name} casts REGEX "${cast_regex}")
    if(casts)
      list(APPEND faults "casts its window to TForm1")
    endif()
    if(faults)
      list(APPEND breaking ${name})
      if(NOT name IN_LIST EXCEPTIONS)
        list(JOIN faults ", " text)
        list(JOIN allowed ", " may)
        list(APPEND found "${name} ${text} (${folder} may include ${may})")
      endif()
    endif()
  endforeach()
endforeach()

foreach(name IN LISTS EXCEPTIONS)
  if(NOT name IN_LIST breaking)
    list(APPEND found "${name} keeps to the rule now: take it off the list in cmake/AppIncludes.cmake")
  endif()
endforeach()

if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "The include rule is broken:\n  ${text}")
endif()
