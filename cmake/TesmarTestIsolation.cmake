# Every test gets a time limit and a home of its own: a test fails, it never
# hangs, and the machine's own settings, tools and recent files cannot change
# what it sees. The homes lie under one folder that a setup test empties
# before any test runs, so each run starts from nothing.
#
# A test program's discovered tests get both from tesmar_test; a directory
# that adds tests with add_test calls tesmar_isolate_directory_tests() at its
# end (CMake 3.25 sets a test's properties only where it was added), and
# tesmar_check_test_isolation() at the very end refuses a test that was left
# out.
set(TESMAR_TEST_TIMEOUT 120)
set(TESMAR_TEST_HOMES ${CMAKE_BINARY_DIR}/test-homes)
set(TESMAR_TEST_HOMES_FIXTURE tesmar_test_homes)

# The environment of a test whose home is the folder `name`.
function(tesmar_test_environment out name)
  set(home ${TESMAR_TEST_HOMES}/${name})
  set(${out}
      HOME=${home}
      XDG_CONFIG_HOME=${home}/config
      XDG_DATA_HOME=${home}/data
      XDG_CACHE_HOME=${home}/cache
      XDG_STATE_HOME=${home}/state
      XDG_RUNTIME_DIR=${home}/runtime
      XDG_CONFIG_DIRS=${TESMAR_TEST_HOMES}/system-config
      PARENT_SCOPE)
  set_property(GLOBAL APPEND PROPERTY TESMAR_TEST_HOME_NAMES ${name})
endfunction()

# The tests added so far in the calling directory: the limit (unless one has
# a longer one of its own), a home each, made by the setup test.
function(tesmar_isolate_directory_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${TESMAR_TEST_TIMEOUT})
    endif()
    string(MAKE_C_IDENTIFIER ${test} home)
    tesmar_test_environment(environment ${home})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${environment})
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED ${TESMAR_TEST_HOMES_FIXTURE})
    set_property(GLOBAL APPEND PROPERTY TESMAR_ISOLATED_TESTS ${test})
  endforeach()
endfunction()

# Once every test is added: the setup test, and a configure error for any
# test added without a limit and a home.
function(tesmar_check_test_isolation)
  get_property(isolated GLOBAL PROPERTY TESMAR_ISOLATED_TESTS)
  set(pending ${CMAKE_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${subdirs})
    get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
    foreach(test ${tests})
      if(NOT test IN_LIST isolated)
        message(FATAL_ERROR "The test ${test} (in ${dir}) has no time limit and no home of its own: "
                            "call tesmar_isolate_directory_tests() at the end of that directory.")
      endif()
    endforeach()
  endwhile()
  get_property(homes GLOBAL PROPERTY TESMAR_TEST_HOME_NAMES)
  if(NOT homes)
    return()
  endif()
  string(REPLACE ";" "|" homes "${homes}")
  add_test(NAME tesmar_fresh_test_homes
           COMMAND ${CMAKE_COMMAND} -DROOT=${TESMAR_TEST_HOMES} "-DHOMES=${homes}"
                   -P ${CMAKE_SOURCE_DIR}/cmake/TesmarFreshHomes.cmake)
  set_tests_properties(tesmar_fresh_test_homes PROPERTIES FIXTURES_SETUP ${TESMAR_TEST_HOMES_FIXTURE} TIMEOUT 60)
endfunction()
