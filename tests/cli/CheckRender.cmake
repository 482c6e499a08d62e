# tesmar-cli render: the three formats by extension, the picture's size, and
# the errors. Usage: cmake -DCLI=... -DDATA=... -DWORK=... -P CheckRender.cmake
file(MAKE_DIRECTORY ${WORK})
set(failures "")

function(run_cli expected_exit)
  execute_process(COMMAND ${CLI} render ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc STREQUAL expected_exit)
    set(failures "${failures}\nrender ${ARGN}: exit ${rc} instead of ${expected_exit}\n  stderr: ${err}"
        PARENT_SCOPE)
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

# head_hex(FILE N VAR): the first N bytes of FILE in hex.
function(head_hex path count var)
  file(READ ${path} hex LIMIT ${count} HEX)
  set(${var} ${hex} PARENT_SCOPE)
endfunction()

# PNG, with the size asked for: the IHDR chunk holds width and height.
file(REMOVE ${WORK}/six.png)
run_cli(0 ${DATA}/six_steps.tsm -o ${WORK}/six.png --size 320x200 --zoom 769 --pan 10,-20 --lines --circles)
head_hex(${WORK}/six.png 24 png)
string(SUBSTRING "${png}" 0 16 signature)
string(SUBSTRING "${png}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "00000140000000c8")
  set(failures "${failures}\nsix.png is not a 320x200 PNG: ${png}")
endif()

# SVG and PDF by extension, the extension's case ignored; default size.
file(REMOVE ${WORK}/six.svg ${WORK}/six.PDF)
run_cli(0 ${DATA}/six_steps.tsm -o ${WORK}/six.svg)
run_cli(0 ${DATA}/six_steps.tsm -o ${WORK}/six.PDF --points)
file(READ ${WORK}/six.svg svg)
if(NOT svg MATCHES "<svg[^>]*viewBox=\"0 0 800 600\"")
  set(failures "${failures}\nsix.svg is not an 800x600 SVG")
endif()
head_hex(${WORK}/six.PDF 5 pdf)
if(NOT pdf STREQUAL "255044462d")
  set(failures "${failures}\nsix.PDF does not start with %PDF-: ${pdf}")
endif()

# Errors: usage (2) and failures (1), nothing written on failure.
run_cli(2 ${DATA}/six_steps.tsm)
run_cli(2 -o ${WORK}/x.png)
run_cli(2 ${DATA}/six_steps.tsm -o ${WORK}/x.png --size 0x10)
run_cli(2 ${DATA}/six_steps.tsm -o ${WORK}/x.png --size 100000x100000)
run_cli(2 ${DATA}/six_steps.tsm -o ${WORK}/x.png --zoom -5)
run_cli(2 ${DATA}/six_steps.tsm -o ${WORK}/x.png --pan 1)
run_cli(2 ${DATA}/six_steps.tsm -o ${WORK}/x.png --frobnicate)
run_cli(2 ${DATA}/six_steps.tsm -o)
run_cli(1 ${WORK}/missing.tsm -o ${WORK}/x.png)
if(NOT last_err MATCHES "missing.tsm: Failed to open document\\.")
  set(failures "${failures}\nmissing file: ${last_err}")
endif()
run_cli(1 ${DATA}/short_records.tsm -o ${WORK}/x.png)
if(NOT last_err MATCHES "Unexpected file format\\.")
  set(failures "${failures}\nshort file: ${last_err}")
endif()
run_cli(1 ${DATA}/six_steps.tsm -o ${WORK}/x.bmp)
run_cli(1 ${DATA}/six_steps.tsm -o ${WORK}/no-such-folder/x.png)
if(EXISTS ${WORK}/x.png OR EXISTS ${WORK}/x.bmp)
  set(failures "${failures}\na failed render wrote a file")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
