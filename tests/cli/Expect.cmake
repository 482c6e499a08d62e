# Runs tesmar-cli and collects what differs from the expectation in `failures`.
# Needs CLI; the caller reports `failures` at the end.
# expect(NAME EXIT STDOUT-REGEX STDERR-REGEX ARGS...): an empty regex means the
# stream must stay empty.
function(expect name exit_code out_regex err_regex)
  execute_process(COMMAND ${CLI} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(problem "")
  if(NOT rc STREQUAL exit_code)
    string(APPEND problem " exit ${rc} instead of ${exit_code};")
  endif()
  foreach(stream out err)
    set(regex ${${stream}_regex})
    if(regex STREQUAL "" AND NOT ${stream} STREQUAL "")
      string(APPEND problem " std${stream} not empty;")
    elseif(NOT regex STREQUAL "" AND NOT ${stream} MATCHES "${regex}")
      string(APPEND problem " std${stream} does not match '${regex}';")
    endif()
  endforeach()
  if(problem)
    set(failures "${failures}\n${name}:${problem}\n  stdout: ${out}\n  stderr: ${err}" PARENT_SCOPE)
  endif()
endfunction()

