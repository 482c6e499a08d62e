# A file system with no room left, for the cases where a write must fail
# without losing what was there: a 64 KiB tmpfs mounted at DISK (which needs
# root). mount_full_disk(DISK MOUNTED [FILE content]...) writes the files
# given as name/content pairs first, then fills the rest; MOUNTED is false,
# with a note, where nothing could be mounted. umount_full_disk(DISK) ends it.
function(mount_full_disk disk mounted)
  file(MAKE_DIRECTORY ${disk})
  execute_process(COMMAND mount -t tmpfs -o size=64k none ${disk} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(STATUS "no tmpfs could be mounted (needs root): the full-disk case is left out")
    set(${mounted} FALSE PARENT_SCOPE)
    return()
  endif()
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files name content)
    file(WRITE ${disk}/${name} "${content}")
  endwhile()
  execute_process(COMMAND dd if=/dev/zero of=${disk}/filler bs=1024 OUTPUT_QUIET ERROR_QUIET)
  set(${mounted} TRUE PARENT_SCOPE)
endfunction()

function(umount_full_disk disk)
  execute_process(COMMAND umount ${disk})
endfunction()
