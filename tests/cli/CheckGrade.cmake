# `tesmar-cli check`: construction files graded against the shipped midpoint
# exercise (tests/data/check/make_check.py), exit codes and lines.
# Usage: cmake -DCLI=... -DDATA=tests/data/check -DPACK=exercises -DWORK=... -P CheckGrade.cmake
file(MAKE_DIRECTORY ${WORK})
set(failures "")
include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)

set(ex ${PACK}/05-midpoint.tsme)
set(ok ${DATA}/solved)
set(no ${DATA}/unsolved)
set(solved4 "${ok}/reference.tsm: solved in 4 moves \\(2 L, 2 C\\), par 4\n")
set(solved5 "${ok}/roundabout.tsm: solved in 5 moves \\(2 L, 3 C\\), par 4\n")
set(free "${no}/free_point.tsm: not solved: the point of the line AB at \\(0.5, 0\\) is only a point placed freely, which does not count; 0 moves \\(0 L, 0 C\\), par 4\n")
set(seeded "${no}/seeded.tsm: not solved: the point of the line AB at \\(0.5, 0\\) is not there yet; 0 moves \\(0 L, 0 C\\), par 4\n")

#      name                     exit stdout                       stderr      args
expect(reference                0    "^${solved4}$"               ""          check ${ex} ${ok}/reference.tsm)
expect(two_solutions            0    "^${solved4}${solved5}$"     ""          check ${ex} ${ok}/reference.tsm ${ok}/roundabout.tsm)
expect(a_folder                 0    "^${solved4}${solved5}$"     ""          check ${ex} ${ok})
expect(free_point               1    "^${free}$"                  ""          check ${ex} ${no}/free_point.tsm)
expect(one_of_two               1    "^${solved4}${seeded}$"      ""          check ${ex} ${ok}/reference.tsm ${no}/seeded.tsm)
expect(unreadable_file          1    "^${no}/one_byte.tsm: error: Unexpected file format\\.\n$" "" check ${ex} ${no}/one_byte.tsm)
expect(missing_file             1    "^${WORK}/none.tsm: error: Failed to open document\\.\n${solved4}$" ""
       check ${ex} ${WORK}/none.tsm ${ok}/reference.tsm)
expect(empty_folder             1    ""                           "no construction files" check ${ex} ${WORK})
expect(json                     1    "^{\n  \"exercise\": \"${ex}\",\n  \"files\": \\[\n    {\n      \"circles\": 2,\n      \"file\": \"${ok}/reference.tsm\",\n      \"lines\": 2,\n      \"moves\": 4,\n      \"solved\": true\n    },\n    {\n      \"error\": \"Unexpected file format\\.\",\n      \"file\": \"${no}/one_byte.tsm\",\n      \"solved\": false\n    }\n  \\],\n  \"par\": 4,\n  \"solved\": false,\n  \"title\": \"Midpoint\",\n  \"unlocks\": \"Midpoint\"\n}\n$"
       "" check --json ${ex} ${ok}/reference.tsm ${no}/one_byte.tsm)
# A class graded for a spreadsheet: a quoted field where the words hold a comma.
set(heading "exercise,file,solved,moves,par,par_moves,tools,lines,circles,missing,notes\n")
expect(csv                      1    "^${heading}05-midpoint,${ok}/reference\\.tsm,yes,4,4,,,2,2,,\n05-midpoint,${no}/free_point\\.tsm,no,0,4,,,0,0,\"the point of the line AB at \\(0\\.5, 0\\) is only a point placed freely, which does not count\",\n05-midpoint,${no}/one_byte\\.tsm,no,,4,,,,,Unexpected file format\\.,\n$"
       "" check --csv ${ex} ${ok}/reference.tsm ${no}/free_point.tsm ${no}/one_byte.tsm)
expect(csv_and_json             2    ""  "--json and --csv exclude each other"         check --csv --json ${ex} ${ok})
# Unusable arguments and exercises that cannot be read.
expect(no_exercise              2    ""  "no EXERCISE given.*usage: tesmar-cli check"  check)
expect(no_file                  2    ""  "no FILE given.*usage: tesmar-cli check"      check ${ex})
expect(unknown_option           2    ""  "unknown option '--xml'"                      check --xml ${ex} ${ok})
expect(list_with_files          2    ""  "--list takes no files"                       check --list ${ex})
expect(exercise_not_json        2    ""  "^tesmar-cli: ${DATA}/bad_json.tsme: line 5, column 9: syntax error" check ${DATA}/bad_json.tsme ${ok})
expect(exercise_bad_goal        2    ""  "^tesmar-cli: ${DATA}/bad_goal.tsme: goal\\[0\\]: 9 is not between 3 and 3\n$" check ${DATA}/bad_goal.tsme ${ok})
expect(exercise_missing         2    ""  "^tesmar-cli: ${WORK}/none.tsme: cannot be opened\n$" check ${WORK}/none.tsme ${ok})
expect(exercise_a_construction  2    ""  "^tesmar-cli: ${ok}/reference.tsm: line 1, column 2: a zero byte: not a text file\n$" check ${ok}/reference.tsm ${ok})
# The shipped exercises, in order, each with its par and title.
expect(list                     0    "^01-double +par  2  Double a segment\n.*05-midpoint +par  4  Midpoint\n.*28-pentagon +par  7  Regular pentagon\n.*30-perpendicular-own-point +par  4  Perpendicular with points of your own\n$" ""  check --list)
expect(list_json                0    "^\\[\n  {\n    \"file\": \"[^\"]*01-double\\.tsme\",\n    \"name\": \"01-double\",\n    \"par\": 2,\n    \"title\": \"Double a segment\"\n  },\n" "" check --list --json)
expect(help                     0    "^usage: tesmar-cli check \\[--json \\| --csv\\] EXERCISE FILE\\.\\.\\. \\| --list" "" check --help)

# Constructions with compound tools, built from their scripts: a tool use is
# one move, its lines and circles still counted; a tool the exercise does not
# allow leaves it unsolved.
set(tooled ${WORK}/tooled)
file(MAKE_DIRECTORY ${tooled})
file(WRITE ${tooled}/midpoint.txt "Midpoint(pA,pB)\n")
file(WRITE ${tooled}/centre.txt "Give(-0.6,0.8)\nGive(0.8,0.6)\nGive(0.28,-0.96)\nPerpBisector(pA,pB)\nPerpBisector(pB,pC)\nPoint(8,13)\n")
foreach(script midpoint centre)
  execute_process(COMMAND ${CLI} build ${tooled}/${script}.txt -o ${tooled}/${script}.tsm RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    set(failures "${failures}\nbuild ${script}: exit ${rc}: ${err}")
  endif()
endforeach()
expect(tool_not_allowed         1    "^${tooled}/midpoint\\.tsm: not solved: the tool Midpoint is not allowed in this exercise; 1 move \\(2 L, 2 C\\), par 4\n$" ""
       check ${ex} ${tooled}/midpoint.tsm)
expect(tool_allowed             0    "^${tooled}/centre\\.tsm: solved in 2 moves \\(2 L, 4 C\\), par 6, par in moves 1\n$" ""
       check ${PACK}/19-centre-of-circle.tsme ${tooled}/centre.tsm)
expect(tool_allowed_json        0    "\"moves\": 2,\n.*\"parMoves\": 1,\n  \"solved\": true,\n  \"title\": \"Centre of a circle\",\n  \"tools\": \\[\n    \"PerpBisector\",\n    \"Circle3\"\n  \\]\n}\n$" ""
       check --json ${PACK}/19-centre-of-circle.tsme ${tooled}/centre.tsm)
expect(tool_csv                 0    "^${heading}19-centre-of-circle,${tooled}/centre\\.tsm,yes,2,6,1,PerpBisector Circle3,2,4,,\n$" ""
       check --csv ${PACK}/19-centre-of-circle.tsme ${tooled}/centre.tsm)
expect(list_json_unlocks        0    "\"name\": \"05-midpoint\",\n    \"par\": 4,\n    \"title\": \"Midpoint\",\n    \"unlocks\": \"Midpoint\"\n" ""
       check --list --json)

# A folder holds a pipe named like a construction: it is left out, not waited
# on. A submission's name with an escape in it never reaches the terminal raw.
set(mixed ${WORK}/mixed)
file(REMOVE_RECURSE ${mixed})
file(MAKE_DIRECTORY ${mixed})
string(ASCII 27 esc)
file(COPY_FILE ${ok}/reference.tsm "${mixed}/a${esc}c.tsm")
execute_process(COMMAND mkfifo ${mixed}/pipe.tsm)
set(escaped "${mixed}/a\\\\x1bc.tsm: solved in 4 moves \\(2 L, 2 C\\), par 4\n")
expect(pipe_and_escape          0    "^${escaped}$"               "pipe\\.tsm: not a regular file, not graded\n$" check ${ex} ${mixed})
expect(escape_in_json           0    "\"file\": \"${mixed}/a\\\\u001bc\\.tsm\""   "not graded" check --json ${ex} ${mixed})
# What a class's folder holds besides plain submissions: a name in capitals is
# graded, a folder inside is named on stderr, a name that begins with "-" (as
# a glob gives it) is a file, not an option. A submission's name and a reason
# in a spreadsheet never hold a raw control character or begin a formula.
set(class ${WORK}/class)
file(REMOVE_RECURSE ${class})
file(MAKE_DIRECTORY ${class}/late)
file(COPY_FILE ${ok}/reference.tsm ${class}/LOUD.TSM)
file(COPY_FILE ${ok}/reference.tsm ${class}/-dash.tsm)
string(ASCII 9 tab)
file(COPY_FILE ${ok}/reference.tsm "${class}/=1+1${tab}${esc}.tsm")
expect(capitals_and_subfolder   0    "^${class}/-dash\\.tsm: solved in 4 moves[^\n]*\n${class}/=1\\+1\\\\x09\\\\x1b\\.tsm: solved[^\n]*\n${class}/LOUD\\.TSM: solved in 4 moves"
       "^tesmar-cli check: ${class}/late: a folder inside a folder is not graded\n$" check ${ex} ${class})
# Run in the class's folder, as a glob there names them: the name begins the
# cell, and "-dash.tsm" is a file, not an option.
execute_process(COMMAND ${CLI} check --csv ${ex} "=1+1${tab}${esc}.tsm" -dash.tsm WORKING_DIRECTORY ${class}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0" OR out MATCHES "[${tab}${esc}]"
   OR NOT out MATCHES "\n05-midpoint,'=1\\+1\\\\x09\\\\x1b\\.tsm,yes,4,4,,,2,2,,\n05-midpoint,'-dash\\.tsm,yes,")
  set(failures "${failures}\ncsv_defused: exit ${rc}\n  stdout: ${out}")
endif()

# Files that are no construction, a damaged record, a group made by hand, and
# how many goals are missing.
set(odd ${WORK}/odd)
file(REMOVE_RECURSE ${odd})
file(MAKE_DIRECTORY ${odd})
file(WRITE ${odd}/empty.tsm "")
file(WRITE ${odd}/text.tsm "These are my answers, teacher. They come as words only.\n")
set(unreadable "error: Unexpected file format\\.")
expect(empty_and_random         1    "^${odd}/empty\\.tsm: ${unreadable}\n${odd}/text\\.tsm: ${unreadable}\n$" "" check ${ex} ${odd})
expect(empty_json               1    "\"error\": \"Unexpected file format\\.\",\n      \"file\": \"${odd}/empty\\.tsm\",\n      \"solved\": false\n" "" check --json ${ex} ${odd}/empty.tsm)
expect(damaged_record           1    "^${no}/damaged\\.tsm: not solved: [^\n]*; 1 of 3 records could not be made and were left out \\(record 3\\)\n$" "" check ${ex} ${no}/damaged.tsm)
expect(forged_group             0    "^${DATA}/forged/one_move\\.tsm: solved in 5 moves \\(2 L, 3 C\\), par 4; the group at step 3 is not a use of Midpoint: its steps count one by one\n$" "" check ${ex} ${DATA}/forged/one_move.tsm)
expect(forged_group_json        0    "\"moves\": 5,\n      \"notes\": \\[\n        \"the group at step 3 is not a use of Midpoint: its steps count one by one\"" "" check --json ${ex} ${DATA}/forged/one_move.tsm)
expect(goals_missing            1    "^${ok}/reference\\.tsm: not solved: the point of division nearer A is not there yet \\(2 of 2 goals missing\\);" "" check ${PACK}/23-trisect.tsme ${ok}/reference.tsm)

# A folder that cannot be read says so (root reads every folder: the check
# then runs as nobody).
set(locked ${WORK}/locked)
file(MAKE_DIRECTORY ${locked})
file(COPY_FILE ${ok}/reference.tsm ${locked}/reference.tsm)
file(CHMOD ${locked} PERMISSIONS OWNER_WRITE)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(as_user "")
if(uid STREQUAL "0")
  set(as_user setpriv --reuid=65534 --regid=65534 --clear-groups)
endif()
execute_process(COMMAND ${as_user} ${CLI} check ${ex} ${locked} ${ok}/reference.tsm
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc STREQUAL "1" OR NOT err MATCHES "^tesmar-cli check: ${locked}: the folder cannot be read: "
   OR err MATCHES "no construction files" OR NOT out MATCHES "^${solved4}$")
  set(failures "${failures}\nunreadable folder: exit ${rc}\n  stdout: ${out}\n  stderr: ${err}")
endif()
file(CHMOD ${locked} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
