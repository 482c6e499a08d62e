# The build tree lays the program's data out as an installation does
# (share/tesmar beside bin's parent), so a build runs uninstalled without
# knowing where its sources are. tesmar_ship_data(TARGET folder files...)
# copies the files into share/tesmar/folder of the build tree whenever they
# change; the target builds them.
function(tesmar_ship_data target folder)
  set(copies "")
  foreach(file IN LISTS ARGN)
    get_filename_component(name ${file} NAME)
    set(copy ${CMAKE_BINARY_DIR}/share/tesmar/${folder}/${name})
    add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy} DEPENDS ${file})
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${copies})
endfunction()
