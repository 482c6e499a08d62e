# tesmar-cli relations: the words, the JSON and --all for a theorem's figure,
# and the usage errors.
# Usage: cmake -DCLI=... -DDATA=... -DWORK=... -P CheckRelations.cmake
file(MAKE_DIRECTORY ${WORK})
set(failures "")

include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)

execute_process(COMMAND ${CLI} build ${DATA}/relations/thales.txt -o ${WORK}/thales.tsm RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "build thales.txt: exit ${rc}")
endif()

# Thales: the right angle is found and holds at every trial; what the steps
# are made to do comes only with --all.
expect(relations_text 0 "(^|\n)lBG is perpendicular to lAG — always\n" "" relations ${WORK}/thales.tsm)
execute_process(COMMAND ${CLI} relations ${WORK}/thales.tsm OUTPUT_VARIABLE text)
if(text MATCHES "by construction")
  set(failures "${failures}\nrelations without --all lists what holds by construction:\n${text}")
endif()
expect(relations_all 0 "(^|\n)G lies on lAG — by construction\n.*lBG is perpendicular to lAG — always\n" ""
       relations --all ${WORK}/thales.tsm)
expect(relations_json 0
       "\"kind\":\"perpendicular\",\"steps\":.[0-9]+,[0-9]+.,\"verdict\":\"always\",\"text\":\"lBG is perpendicular to lAG — always\"}"
       "" relations --json ${WORK}/thales.tsm)
expect(relations_empty_json 0 "^\\[\\]\n$" "" relations --json ${DATA}/empty.tsm)

expect(relations_help 0 "^usage: tesmar-cli relations \\[--json\\] \\[--all\\] FILE\n" "" relations --help)
expect(relations_without_file 2 "" "no FILE given.*usage: tesmar-cli relations" relations)
expect(relations_two_files 2 "" "only one FILE" relations ${WORK}/thales.tsm ${WORK}/thales.tsm)
expect(relations_unknown_option 2 "" "unknown option '--fast'" relations --fast ${WORK}/thales.tsm)
expect(relations_missing_file 1 "" "${WORK}/missing.tsm" relations ${WORK}/missing.tsm)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
