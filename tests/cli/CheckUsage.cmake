# The command line of tesmar-cli: exit codes and where the texts go.
# Usage: cmake -DCLI=... -DDATA=... -DWORK=... -P CheckUsage.cmake
file(MAKE_DIRECTORY ${WORK})
set(failures "")

include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)

expect(no_arguments 2 "" "^usage: tesmar-cli COMMAND.*show")
expect(help 0 "^usage: tesmar-cli COMMAND.*\n  show " "" --help)
expect(version 0 "^tesmar-cli 0\\.73\n$" "" --version)
expect(unknown_command 2 "" "unknown command 'frobnicate'.*usage:" frobnicate ${DATA}/seeded.tsm)
expect(show_help 0 "^usage: tesmar-cli show \\[--json\\] FILE\n" "" show --help)
expect(show_without_file 2 "" "no FILE.*usage: tesmar-cli show" show)
expect(show_two_files 2 "" "usage: tesmar-cli show" show ${DATA}/seeded.tsm ${DATA}/six_steps.tsm)
expect(show_unknown_option 2 "" "unknown option '--xml'.*usage: tesmar-cli show" show --xml ${DATA}/seeded.tsm)
expect(show_option_after_file 0 "^{\"records\":2," "" show ${DATA}/seeded.tsm --json)
expect(show_missing_file 1 "" "^tesmar-cli: ${WORK}/missing.tsm: Failed to open document\\.\n$"
       show ${WORK}/missing.tsm)
expect(show_directory 1 "" "^tesmar-cli: ${DATA}: " show ${DATA})
# "--" ends the options, so a file may be called "--json".
file(COPY_FILE ${DATA}/seeded.tsm ${WORK}/--json)
execute_process(COMMAND ${CLI} show -- --json WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
file(READ ${DATA}/seeded.expected seeded)
if(NOT rc EQUAL 0 OR NOT out STREQUAL seeded)
  set(failures "${failures}\nshow -- --json: exit ${rc}, stdout: ${out}")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
