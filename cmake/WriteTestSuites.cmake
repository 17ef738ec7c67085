# Writes the CTest list of a test program's suites (see TestSuites.cmake); runs inside CTest.
# A launcher, when given, runs each suite: the launcher, then the program and its arguments.
function(ambrelle_write_test_suites program list report_prefix environment properties launcher)
  execute_process(COMMAND "${program}" --gtest_list_tests OUTPUT_VARIABLE listing
    RESULT_VARIABLE result TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${result}):\n${listing}")
  endif()
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "")
  set(command "")
  if(launcher)
    set(command "[==[${launcher}]==] ")
  endif()
  foreach(line IN LISTS lines)
    # A suite's line is its name and a dot, perhaps with a comment on its type parameter; its
    # cases follow, indented.
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      string(REPLACE "/" "_" report "${suite}")
      string(APPEND script
        "add_test([==[${suite}]==] ${command}[==[${program}]==] [==[--gtest_filter=${suite}.*]==] "
        "[==[--gtest_output=xml:${report_prefix}.${report}.xml]==])\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES ENVIRONMENT [==[${environment}]==]${properties})\n")
    endif()
  endforeach()
  file(WRITE "${list}" "${script}")
endfunction()
