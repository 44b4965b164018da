# Run by ctest before the tests (as the file of TEST_INCLUDE_FILES): lists the cases of one
# test executable and adds test entries whose cases share one process (each still on a
# fresh home, made by the test main). Small suites that follow each other share an entry,
# up to BATCH_CASES cases, since a process's start costs more than most of their cases; an
# entry is named after its suites. Suites matching OWN_PROCESS_SUITES get an entry, and so
# a process, a case: they start the app's life cycle as a whole or send the process signals.
#
# Set by the including file: TEST_EXECUTABLE, TEST_WORKING_DIR, OWN_PROCESS_SUITES,
# TEST_TIMEOUT, TEST_ENVIRONMENT.

set(BATCH_CASES 40)

if(NOT EXISTS "${TEST_EXECUTABLE}")
  add_test("${TEST_EXECUTABLE}_NOT_BUILT" "${TEST_EXECUTABLE}")
  return()
endif()

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE listed
  TIMEOUT 120)
if(NOT listed EQUAL 0)
  add_test("${TEST_EXECUTABLE}_CANNOT_LIST" "${TEST_EXECUTABLE}" --gtest_list_tests)
  return()
endif()

get_filename_component(executable_name "${TEST_EXECUTABLE}" NAME)
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suite "")
set(cases "")
set(batch_name "")
set(batch_filter "")
set(batch_cases 0)

function(add_suite_entry name filter)
  add_test("${name}" "${TEST_EXECUTABLE}" "--gtest_filter=${filter}" --gtest_also_run_disabled_tests)
  set_tests_properties("${name}" PROPERTIES
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    ENVIRONMENT "${TEST_ENVIRONMENT}"
    TIMEOUT ${TEST_TIMEOUT}
    LABELS "${executable_name}")
endfunction()

macro(flush_batch)
  if(NOT batch_name STREQUAL "")
    add_suite_entry("${batch_name}" "${batch_filter}")
  endif()
  set(batch_name "")
  set(batch_filter "")
  set(batch_cases 0)
endmacro()

macro(flush_suite)
  if(NOT suite STREQUAL "")
    list(LENGTH cases suite_cases)
    if(suite MATCHES "${OWN_PROCESS_SUITES}")
      foreach(case IN LISTS cases)
        add_suite_entry("${suite}.${case}" "${suite}.${case}")
      endforeach()
    else()
      math(EXPR joined "${batch_cases} + ${suite_cases}")
      if(joined GREATER BATCH_CASES)
        flush_batch()
      endif()
      if(batch_name STREQUAL "")
        set(batch_name "${suite}")
        set(batch_filter "${suite}.*")
      else()
        string(APPEND batch_name "+${suite}")
        string(APPEND batch_filter ":${suite}.*")
      endif()
      math(EXPR batch_cases "${batch_cases} + ${suite_cases}")
    endif()
  endif()
  set(cases "")
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(next_suite "${CMAKE_MATCH_1}")
    flush_suite()
    set(suite "${next_suite}")
  elseif(line MATCHES "^  ([^ ]+)")
    list(APPEND cases "${CMAKE_MATCH_1}")
  endif()
endforeach()
flush_suite()
flush_batch()
