# One CTest test per GoogleTest suite of a test program: the suite's cases run in one process, so
# a run starts a few hundred processes rather than one per case (each start of a sanitized
# program maps its shadow memory and loads its libraries, and its exit scans for leaks). Every
# suite writes GoogleTest's own report (cases, skips) to <build>/test-reports.
#
# The suites are listed when CTest runs, from the built program, and the list is kept until the
# program or the build files change.
set(AMBRELLE_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/WriteTestSuites.cmake")

# Every suite gets the environment and the further test properties given (name value ...). With
# LAUNCHER command first among them, each suite runs as that command's argument (the command then
# the program and its arguments): scripts/own_display.sh gives each suite a display of its own.
function(ambrelle_add_test_suites target environment)
  set(launcher "")
  set(items ${ARGN})
  if(items MATCHES "^LAUNCHER;")
    list(GET items 1 launcher)
    list(REMOVE_AT items 0 1)
  endif()
  set(properties "")
  foreach(item IN LISTS items)
    string(APPEND properties " [==[${item}]==]")
  endforeach()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  set(reports "${CMAKE_BINARY_DIR}/test-reports")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "\
set(program [==[$<TARGET_FILE:${target}>]==])
set(list [==[${base}.cmake]==])
if(NOT EXISTS \"\${program}\")
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
  return()
endif()
if(NOT EXISTS \"\${list}\" OR NOT \"\${list}\" IS_NEWER_THAN \"\${program}\" OR
   NOT \"\${list}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
  include([==[${AMBRELLE_TEST_SUITES_SCRIPT}]==])
  ambrelle_write_test_suites(\"\${program}\" \"\${list}\" [==[${reports}/${target}]==]
    [==[${environment}]==] [===[${properties}]===] [==[${launcher}]==])
endif()
include(\"\${list}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
