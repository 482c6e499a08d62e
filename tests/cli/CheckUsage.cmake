# The command line of tesmar-cli: exit codes and where the texts go.
# Usage: cmake -DCLI=... -DDATA=... -DWORK=... -P CheckUsage.cmake
file(MAKE_DIRECTORY ${WORK})
set(failures "")

include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/FullDisk.cmake)

expect(no_arguments 2 "" "^usage: tesmar-cli COMMAND.*show")
expect(help 0 "^usage: tesmar-cli COMMAND.*\n  show " "" --help)
expect(version 0 "^tesmar-cli 0\\.73\n$" "" --version)
expect(unknown_command 2 "" "unknown command 'frobnicate'.*usage:" frobnicate ${DATA}/seeded.tsm)
expect(show_help 0 "^usage: tesmar-cli show \\[--json \\| --text \\[--tools DIR\\]\\] FILE\n" "" show --help)
expect(show_json_and_text 2 "" "cannot be given together" show --json --text ${DATA}/seeded.tsm)
expect(build_help 0 "^usage: tesmar-cli build SCRIPT -o FILE \\[--tools DIR\\]\n" "" build --help)
expect(build_without_output 2 "" "no output given.*usage: tesmar-cli build" build ${DATA}/script/triangle.txt)
expect(build_without_script 2 "" "no SCRIPT given" build -o ${WORK}/none.tsm)
expect(build_missing_script 1 "" "^tesmar-cli: ${WORK}/missing.txt: cannot open the script\n$"
       build ${WORK}/missing.txt -o ${WORK}/none.tsm)
file(REMOVE ${WORK}/broken.tsm)
expect(build_broken_script 1 ""
       "^tesmar-cli: ${DATA}/script/broken.txt: line 4: cXY is not a step yet\n  Point\\(cXY,lAB\\)\n        \\^\n$"
       build ${DATA}/script/broken.txt -o ${WORK}/broken.tsm)
if(EXISTS ${WORK}/broken.tsm)
  set(failures "${failures}\na script with an error wrote a file")
endif()
expect(build_unwritable 1 "" "cannot write the file" build ${DATA}/script/triangle.txt -o ${WORK}/no/such/dir.tsm)
# A failed write says why and leaves what was at the path alone: a link to a
# device that refuses every write stays a link, and on a full disk an earlier
# file keeps its content and no half file is left beside it.
file(REMOVE ${WORK}/full.tsm)
file(CREATE_LINK /dev/full ${WORK}/full.tsm SYMBOLIC)
expect(build_to_full_device 1 "" "^tesmar-cli: ${WORK}/full.tsm: cannot write the file: .+\n$"
       build ${DATA}/script/triangle.txt -o ${WORK}/full.tsm)
if(NOT IS_SYMLINK ${WORK}/full.tsm)
  set(failures "${failures}\na failed build removed the link it was to write through")
endif()
file(REMOVE ${WORK}/full.tsm)
mount_full_disk(${WORK}/build_disk mounted kept.tsm "earlier content")
if(mounted)
  set(disk ${WORK}/build_disk)
  expect(build_on_full_disk 1 "" "kept.tsm: cannot write the file: " build ${DATA}/script/triangle.txt -o ${disk}/kept.tsm)
  file(READ ${disk}/kept.tsm kept)
  file(GLOB left ${disk}/*)
  list(LENGTH left count)
  if(NOT kept STREQUAL "earlier content" OR NOT count EQUAL 2)
    set(failures "${failures}\na build on a full disk lost the earlier file or left files behind: '${kept}' ${left}")
  endif()
  umount_full_disk(${disk})
endif()
# A script in its written form reads back to itself: building it and
# showing it as text gives the very same text.
foreach(script midpoint tools)
  execute_process(COMMAND ${CLI} build ${DATA}/script/${script}.txt -o ${WORK}/${script}.tsm RESULT_VARIABLE rc)
  execute_process(COMMAND ${CLI} show --text ${WORK}/${script}.tsm OUTPUT_VARIABLE shown)
  file(READ ${DATA}/script/${script}.txt written)
  if(NOT rc EQUAL 0 OR NOT shown STREQUAL written)
    set(failures "${failures}\n${script}.txt: exit ${rc}, shown as\n${shown}")
  endif()
endforeach()
# A tool's use: the perpendicular bisector of A and B is the line x = 0.5,
# its intermediate steps hidden and the group listed.
execute_process(COMMAND ${CLI} build ${DATA}/script/perp_bisector.txt -o ${WORK}/perp_bisector.tsm RESULT_VARIABLE rc)
execute_process(COMMAND ${CLI} show ${WORK}/perp_bisector.tsm OUTPUT_VARIABLE shown)
execute_process(COMMAND ${CLI} show --json ${WORK}/perp_bisector.tsm OUTPUT_VARIABLE json)
string(JSON x1 GET "${json}" steps 6 p1 0)
string(JSON x2 GET "${json}" steps 6 p2 0)
if(NOT rc EQUAL 0 OR NOT x1 STREQUAL "0.5" OR NOT x2 STREQUAL "0.5"
   OR NOT shown MATCHES " 6\\) pD   Point\\(cBA,cAB\\)  hidden\n 7\\) lCD  Line\\(pC,pD\\)\ngroup 3..7: PerpBisector\\(pA,pB\\) makes lCD\n$")
  set(failures "${failures}\nperp_bisector.txt: exit ${rc}, x ${x1} ${x2}, shown as\n${shown}")
endif()
# The triangle as a person writes it: five steps after A and B.
execute_process(COMMAND ${CLI} build ${DATA}/script/triangle.txt -o ${WORK}/triangle.tsm RESULT_VARIABLE rc)
execute_process(COMMAND ${CLI} show ${WORK}/triangle.tsm OUTPUT_VARIABLE shown)
if(NOT rc EQUAL 0 OR NOT shown MATCHES "^ 1\\) pA   Give.* 5\\) pC   Point\\(cAB,cBA\\)\n 6\\) lAC  Line\\(pA,pC\\)\n 7\\) lBC  Line\\(pB,pC\\)\n$")
  set(failures "${failures}\ntriangle.txt: exit ${rc}, shown as\n${shown}")
endif()
# Nothing that is not a regular file is opened: a pipe would wait for a
# writer for ever (each run is bounded, so a wait fails), and a device reads
# as no construction, not an empty one.
file(REMOVE ${WORK}/pipe)
execute_process(COMMAND mkfifo ${WORK}/pipe)
foreach(command "show" "build;-o;${WORK}/from_pipe.tsm")
  execute_process(COMMAND ${CLI} ${command} ${WORK}/pipe TIMEOUT 10 ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "pipe: .*(Not a regular file|not a regular file)")
    set(failures "${failures}\n${command} of a pipe: exit ${rc}, stderr: ${err}")
  endif()
endforeach()
expect(show_device 1 "" "^tesmar-cli: /dev/zero: Unexpected file format\\.\n$" show /dev/zero)
expect(show_proc_file 1 "" "Unexpected file format" show /proc/self/status)
# Help and version that cannot be written are no success.
foreach(args "--help" "--version" "show;--help")
  execute_process(COMMAND ${CLI} ${args} OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR NOT err MATCHES "cannot write the output")
    set(failures "${failures}\n'${args}' into /dev/full: exit ${rc}, stderr: ${err}")
  endif()
endforeach()
# A script that an editor began with a byte order mark builds; control bytes
# in a script's error, in the script's name and in the output's name reach
# the terminal escaped; an output name that is not UTF-8 is refused, and no
# other name is written instead.
execute_process(COMMAND printf "\\357\\273\\277Line(pA,pB)\\n" OUTPUT_FILE ${WORK}/bom.txt)
execute_process(COMMAND ${CLI} build ${WORK}/bom.txt -o ${WORK}/bom.tsm RESULT_VARIABLE rc)
execute_process(COMMAND ${CLI} show ${WORK}/bom.tsm OUTPUT_VARIABLE shown)
if(NOT rc EQUAL 0 OR NOT shown MATCHES " 3\\) lAB  Line\\(pA,pB\\)\n$")
  set(failures "${failures}\na script after a byte order mark: exit ${rc}, shown as\n${shown}")
endif()
string(ASCII 27 esc)
file(WRITE ${WORK}/controls.txt "Line(pA,pB)\nCirc(p${esc}[31m,pB)\n")
expect(build_escapes_controls 1 ""
       "^tesmar-cli: ${WORK}/controls.txt: line 2: p\\\\x1b\\[31m is not a step yet\n  Circ\\(p\\\\x1b\\[31m,pB\\)\n       \\^\n$"
       build ${WORK}/controls.txt -o ${WORK}/controls.tsm)
expect(build_escapes_output_name 1 "" "^tesmar-cli: ${WORK}/no/x\\\\x1b\\.tsm: cannot write the file: "
       build ${DATA}/script/triangle.txt -o "${WORK}/no/x${esc}.tsm")
file(REMOVE_RECURSE ${WORK}/names)
file(MAKE_DIRECTORY ${WORK}/names)
foreach(command "build ${DATA}/script/triangle.txt;tsm" "render ${DATA}/six_steps.tsm;png")
  list(POP_BACK command type)
  execute_process(COMMAND sh -c "${CLI} ${command} -o \"$(printf 'x\\377.${type}')\""
                  WORKING_DIRECTORY ${WORK}/names ERROR_VARIABLE err RESULT_VARIABLE rc)
  file(GLOB written ${WORK}/names/*)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "x\\\\xff\\.${type}: the name is not valid UTF-8" OR written)
    set(failures "${failures}\n${command} -o x\\xff.${type}: exit ${rc}, wrote '${written}', stderr: ${err}")
  endif()
endforeach()
# A use of the user's own tool stays a use through show --text and build,
# with the tool in a --tools folder or in the window's tools folder, and
# build gives the very same file back; without the tool build says which
# one it misses.
set(ENV{XDG_DATA_HOME} ${WORK}/data-home)
file(REMOVE_RECURSE ${WORK}/data-home)
file(WRITE ${WORK}/two.txt "Two(pA,pB)\nPoint(cBA,3)\n")
expect(build_own_tool 0 "" "" build ${WORK}/two.txt -o ${WORK}/two.tsm --tools ${DATA}/tools)
expect(show_own_tool 0 " 3\\) Two\\(pA,pB\\)  # cBA\n 5\\) Point\\(cBA,3\\)" "" show --text --tools ${DATA}/tools ${WORK}/two.tsm)
expect(show_missing_tool 0 " 3\\) Two\\(pA,pB\\)  # cBA\n" "" show --text ${WORK}/two.tsm)
execute_process(COMMAND ${CLI} show --text ${WORK}/two.tsm OUTPUT_FILE ${WORK}/two.shown.txt)
expect(build_missing_tool 1 "" "line 3: unknown operation Two \\(no built-in tool, none in .*data-home/Valdane/Tesmar/tools, and no --tools DIR given\\)"
       build ${WORK}/two.shown.txt -o ${WORK}/two.none.tsm)
expect(build_tools_not_a_folder 2 "" "--tools: ${WORK}/nowhere is not a folder" build ${WORK}/two.txt -o ${WORK}/x.tsm --tools ${WORK}/nowhere)
file(MAKE_DIRECTORY ${WORK}/data-home/Valdane/Tesmar/tools)
file(COPY_FILE ${DATA}/tools/Two.tsmt ${WORK}/data-home/Valdane/Tesmar/tools/Two.tsmt)
expect(build_users_tool 0 "" "" build ${WORK}/two.shown.txt -o ${WORK}/two.again.tsm)
file(SHA256 ${WORK}/two.tsm built)
file(SHA256 ${WORK}/two.again.tsm again)
if(NOT built STREQUAL again)
  set(failures "${failures}\nshow --text | build of a tool's use gave other bytes")
endif()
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
