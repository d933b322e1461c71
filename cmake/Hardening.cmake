# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on (stack
# protector, fortified functions, format checks, read-only relocations bound at start), for the
# optimised builds the package is made from: every folder added until dorv_end_hardening(), that
# is the programs and the libraries the tests link. The tests' and benchmarks' own code builds
# as before. The build type keeps choosing -g and -O.
option(DORV_HARDENING "Build with the distribution's hardening flags" ON)
find_program(DORV_DPKG_BUILDFLAGS dpkg-buildflags)
get_directory_property(DORV_UNHARDENED_COMPILE_OPTIONS COMPILE_OPTIONS)
get_directory_property(DORV_UNHARDENED_LINK_OPTIONS LINK_OPTIONS)
macro(dorv_end_hardening)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${DORV_UNHARDENED_COMPILE_OPTIONS}"
    LINK_OPTIONS "${DORV_UNHARDENED_LINK_OPTIONS}")
endmacro()
if(NOT DORV_HARDENING OR DORV_FUZZ)
  return()
endif()
if(NOT DORV_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: building without hardening flags")
  return()
endif()

function(dorv_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
      "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all qa=-all optimize=-all"
      ${DORV_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O).*")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

dorv_buildflags(CPPFLAGS cppflags)
dorv_buildflags(CXXFLAGS cxxflags)
dorv_buildflags(LDFLAGS ldflags)
set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_options("$<${optimised}:${cppflags};${cxxflags}>")
add_link_options("$<${optimised}:${ldflags}>")
string(REPLACE ";" " " shown "${cppflags};${cxxflags};${ldflags}")
message(STATUS "Hardening flags: ${shown}")
