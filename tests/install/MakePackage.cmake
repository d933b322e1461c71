# The package step of a user's shell with no locale at all: `cpack -G DEB` of the build, into
# the folder OUT, with no LANG, LANGUAGE or LC_* variable set.
#   cmake -DCPACK=<cpack> -DCONFIG=<build>/CPackConfig.cmake -DOUT=<folder> -P MakePackage.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(unset)
foreach(name IN ITEMS LANG LANGUAGE LC_ALL LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY
    LC_MESSAGES LC_PAPER LC_NAME LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION)
  list(APPEND unset --unset=${name})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${unset} ${CPACK} -G DEB --config ${CONFIG} -B ${OUT}
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack ended with ${result}")
endif()
file(GLOB packages ${OUT}/dorv_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages: ${packages}")
endif()
