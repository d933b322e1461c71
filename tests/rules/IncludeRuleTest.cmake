# The include rule of cmake/AppIncludes.cmake on made-up trees: what it lets pass, what fails.
# Run as: cmake -DRULE=<AppIncludes.cmake> -DWORK=<scratch folder> -P IncludeRuleTest.cmake
cmake_minimum_required(VERSION 3.25)

set(failures)

# check(<case> <PASS|FAIL> <text the output must hold> <listed files> <file> <content> ...)
function(check name expected text listed)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args path content)
    file(WRITE ${root}/${path} "${content}\n")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} "-DEXCEPTIONS=${listed}" -P ${RULE}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # The message wraps long lines; compare on one.
  string(REGEX REPLACE "[ \t\r\n]+" " " out "${out}")
  if(expected STREQUAL "PASS" AND NOT result EQUAL 0)
    set(fault "failed where it should pass: ${out}")
  elseif(expected STREQUAL "FAIL" AND result EQUAL 0)
    set(fault "passed where it should fail")
  else()
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
      set(fault "the output lacks \"${text}\": ${out}")
    endif()
  endif()
  if(fault)
    set(failures ${failures} "${name}: ${fault}" PARENT_SCOPE)
  endif()
endfunction()

set(clean
  app/A.cpp "#include \"app/core/Fields.h\"\n#include <QString>"
  nutrition/B.cpp "#include \"app/widgets/DateEdit.h\"\n#include \"nutrition/core/MealTotals.h\"\n#include <openssl/evp.h>"
  fitness/C.h "#include \"fitness/core/SetTotals.h\"\n#include \"app/MainActions.h\""
  online/D.cpp "#include \"online/core/Sync.h\"\n#include \"nutrition/core/FoodBase.h\"\n#include \"fitness/core/Readings.h\""
  fitness/E.cpp "auto *popup = qobject_cast<TForm10 *>(window())"
  shell/F.cpp "#include \"nutrition/MealsPage.h\"\nauto *form = qobject_cast<TForm1 *>(window())")

check(clean PASS "" "" ${clean})
check(nutrition_reaches_fitness FAIL "nutrition/X.cpp includes fitness/BurnerPage.h" ""
  ${clean} nutrition/X.cpp "#include \"fitness/BurnerPage.h\"")
check(nutrition_reaches_fitness_core FAIL "nutrition/X.h includes fitness/core/Readings.h" ""
  ${clean} nutrition/X.h "#include \"fitness/core/Readings.h\"")
check(fitness_reaches_shell FAIL "fitness/deep/X.cpp includes shell/TForm1.h" ""
  ${clean} fitness/deep/X.cpp "  #  include <shell/TForm1.h>")
check(online_reaches_pages FAIL "online/X.cpp includes nutrition/MealsPage.h" ""
  ${clean} online/X.cpp "#include \"nutrition/MealsPage.h\"")
check(online_reaches_shell FAIL "online/X.cpp includes shell/DaySwitch.h" ""
  ${clean} online/X.cpp "#include \"shell/DaySwitch.h\"")
check(app_reaches_up FAIL "app/core/X.cpp includes online/core/ServerReplies.h" ""
  ${clean} app/core/X.cpp "#include \"online/core/ServerReplies.h\"")
check(page_casts_to_main_window FAIL "fitness/X.cpp casts its window to TForm1" ""
  ${clean} fitness/X.cpp "if (auto *form = qobject_cast<TForm1 *>(window()))")
check(const_cast_to_main_window FAIL "online/X.h casts its window to TForm1" ""
  ${clean} online/X.h "qobject_cast< const TForm1*>(w)")
check(listed_file_may_break PASS "" "nutrition/X.cpp;online/X.cpp"
  ${clean} nutrition/X.cpp "#include \"shell/TForm1.h\""
  online/X.cpp "#include \"nutrition/ProductsPage.h\"")
check(listed_file_that_keeps_the_rule FAIL "nutrition/B.cpp keeps to the rule now" "nutrition/B.cpp"
  ${clean})
check(listed_file_that_is_gone FAIL "fitness/Gone.cpp keeps to the rule now" "fitness/Gone.cpp"
  ${clean})
check(unlisted_file_fails_beside_a_listed_one FAIL "online/Y.cpp includes shell/TForm1.h"
  "online/X.cpp"
  ${clean} online/X.cpp "#include \"shell/TForm1.h\"" online/Y.cpp "#include \"shell/TForm1.h\"")

file(REMOVE_RECURSE ${WORK})
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The include rule misjudged:\n  ${text}")
endif()
