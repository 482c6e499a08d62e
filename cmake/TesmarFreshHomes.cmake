# Empties the tests' homes and makes each one's folders again (see
# tesmar_test_environment). Usage:
#   cmake -DROOT=... -DHOMES=a|b|... -P TesmarFreshHomes.cmake
file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT}/system-config)
string(REPLACE "|" ";" HOMES "${HOMES}")
foreach(home ${HOMES})
  foreach(folder config data cache state runtime)
    file(MAKE_DIRECTORY ${ROOT}/${home}/${folder})
  endforeach()
  # A runtime folder is the user's alone, or Qt complains of it.
  file(CHMOD ${ROOT}/${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
