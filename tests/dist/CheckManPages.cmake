# The manual pages against the programs: every option that a --help output
# lists is described in the page, every tesmar-cli command has its section,
# and --version prints what the pages say.
# Usage: cmake -DAPP=tesmar -DCLI=tesmar-cli -DPAGES=dir -DVERSION=x.y -P CheckManPages.cmake
set(failures "")

# The page as a reader sees its words: troff's escaped hyphens and font
# changes removed.
function(read_page name out_var)
  file(READ ${PAGES}/${name}.1 text)
  string(REPLACE "\\-" "-" text "${text}")
  string(REGEX REPLACE "\\\\f[BIRP]" "" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# The options named in a help text: words that start with one or two hyphens
# after a space, a comma, a bracket or a bar.
function(options_in text out_var)
  set(text " ${text}")
  foreach(separator "[" "]" "|" "," "\n")
    string(REPLACE "${separator}" " " text "${text}")
  endforeach()
  string(REGEX MATCHALL " --?[A-Za-z][A-Za-z0-9-]*" found "${text}")
  set(options "")
  foreach(option IN LISTS found)
    string(STRIP "${option}" option)
    list(APPEND options ${option})
  endforeach()
  list(REMOVE_DUPLICATES options)
  set(${out_var} ${options} PARENT_SCOPE)
endfunction()

function(expect_described page_name page_text options context)
  if(NOT options)
    set(failures "${failures}\n${context}: no options found in the help text" PARENT_SCOPE)
    return()
  endif()
  foreach(option IN LISTS options)
    if(NOT page_text MATCHES "(^|[^A-Za-z0-9-])${option}([^A-Za-z0-9-]|$)")
      set(failures "${failures}\n${context} lists ${option}, which ${page_name}(1) does not describe" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

function(expect_version page_text program out_version)
  string(STRIP "${out_version}" line)
  if(NOT line STREQUAL "${program} ${VERSION}")
    set(failures "${failures}\n--version printed '${line}', not '${program} ${VERSION}'" PARENT_SCOPE)
  elseif(NOT page_text MATCHES "${line}")
    set(failures "${failures}\nthe page does not say what --version prints, '${line}'" PARENT_SCOPE)
  endif()
endfunction()

# tesmar: the window's program needs a platform even to print its help.
read_page(tesmar app_page)
set(env ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen)
execute_process(COMMAND ${env} ${APP} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  set(failures "${failures}\ntesmar --help exited with ${rc}")
endif()
options_in("${help}" options)
expect_described(tesmar "${app_page}" "${options}" "tesmar --help")
# --help-all adds Qt's own options and ends, rather than opening the window.
execute_process(COMMAND ${env} ${APP} --help-all OUTPUT_VARIABLE help_all RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0 OR NOT help_all MATCHES "--print-to.*--platform")
  set(failures "${failures}\ntesmar --help-all exited with '${rc}' and printed: ${help_all}")
endif()
execute_process(COMMAND ${env} ${APP} --version OUTPUT_VARIABLE version)
expect_version("${app_page}" Tesmar "${version}")

# tesmar-cli: the commands of its --help, each with its own --help.
read_page(tesmar-cli cli_page)
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
options_in("${help}" options)
expect_described(tesmar-cli "${cli_page}" "${options}" "tesmar-cli --help")
string(REGEX MATCHALL "\n  [a-z]+ " commands "${help}")
if(NOT commands)
  set(failures "${failures}\ntesmar-cli --help lists no commands")
endif()
foreach(command IN LISTS commands)
  string(STRIP "${command}" command)
  if(NOT cli_page MATCHES "\n\\.SS ${command}[ \n]")
    set(failures "${failures}\ntesmar-cli(1) has no section for the command ${command}")
  endif()
  execute_process(COMMAND ${CLI} ${command} --help OUTPUT_VARIABLE usage RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    set(failures "${failures}\ntesmar-cli ${command} --help exited with ${rc}")
  endif()
  options_in("${usage}" options)
  # A command without options lists none: only "-h/--help" is then expected.
  list(APPEND options --help)
  expect_described(tesmar-cli "${cli_page}" "${options}" "tesmar-cli ${command} --help")
endforeach()
execute_process(COMMAND ${CLI} --version OUTPUT_VARIABLE version)
expect_version("${cli_page}" tesmar-cli "${version}")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
