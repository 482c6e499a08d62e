# Installs the build into a scratch prefix and checks that a desktop can offer
# the program for .tsm files.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path bin/tesmar share/applications/tesmar.desktop share/mime/packages/tesmar.xml
             share/icons/hicolor/scalable/apps/tesmar.svg share/tesmar/exercises/01-double.tsme
             share/tesmar/exercises/28-pentagon.tsme
             share/tesmar/translations/tesmar_de.qm share/tesmar/translations/tesmar_fr.qm
             share/tesmar/manual/manual.html share/tesmar/manual/manual_de.html share/tesmar/manual/manual_fr.html
             share/tesmar/manual/manual.css)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
if(EXISTS ${BUILD_DIR}/cli/tesmar-cli AND NOT EXISTS ${PREFIX}/bin/tesmar-cli)
  message(FATAL_ERROR "not installed: bin/tesmar-cli")
endif()
# The installed tesmar-cli finds the exercises beside itself, and a copy away
# from the share folder finds none (no folder of the build machine).
if(EXISTS ${PREFIX}/bin/tesmar-cli)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TESMAR_DATA ${PREFIX}/bin/tesmar-cli check --list
                  OUTPUT_VARIABLE listed RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0 OR NOT listed MATCHES "01-double")
    message(FATAL_ERROR "the installed tesmar-cli does not list the installed exercises: ${rc}")
  endif()
  file(MAKE_DIRECTORY ${PREFIX}/elsewhere/bin)
  file(COPY ${PREFIX}/bin/tesmar-cli DESTINATION ${PREFIX}/elsewhere/bin)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TESMAR_DATA ${PREFIX}/elsewhere/bin/tesmar-cli check --list
                  OUTPUT_VARIABLE listed ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "no exercises found")
    message(FATAL_ERROR "tesmar-cli away from its share folder still finds exercises: ${rc} ${listed}")
  endif()
endif()
file(READ ${PREFIX}/share/applications/tesmar.desktop desktop)
file(READ ${PREFIX}/share/mime/packages/tesmar.xml mime)
if(NOT desktop MATCHES "MimeType=application/x-tesmar;" OR NOT desktop MATCHES "\nExec=tesmar %f")
  message(FATAL_ERROR "the desktop entry does not offer tesmar for application/x-tesmar")
endif()
if(NOT mime MATCHES "type=\"application/x-tesmar\"" OR NOT mime MATCHES "pattern=\"\\*\\.tsm\"")
  message(FATAL_ERROR "the MIME package does not map *.tsm to application/x-tesmar")
endif()
file(REMOVE_RECURSE ${PREFIX})
