# tesmar --help and --version fail, and say so, when standard output takes
# nothing (/dev/full); written to a file they succeed.
# Usage: cmake -DTESMAR=... -P CheckHelpIntoFullStdout.cmake
set(failures "")
foreach(option --help --version)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TESMAR} ${option}
                  OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
  if(rc EQUAL 0 OR NOT err MATCHES "tesmar: cannot write the output\n")
    string(APPEND failures "\n${option} into /dev/full: exit ${rc}\n  stderr: ${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TESMAR} ${option}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL 0 OR out STREQUAL "")
    string(APPEND failures "\n${option}: exit ${rc}, stdout: ${out}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
