# Fails when a source of the Qt-free core includes a Qt header.
set(core_dirs src/geometry src/construction src/exercise src/relations src/scene src/session src/tool)
file(GLOB_RECURSE sources ${ROOT}/src/geometry/* ${ROOT}/src/construction/* ${ROOT}/src/exercise/* ${ROOT}/src/relations/* ${ROOT}/src/scene/* ${ROOT}/src/session/* ${ROOT}/src/tool/*
     ${ROOT}/src/document/ConstructionFile.*)
foreach(f IN LISTS sources)
  file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|qt[56]?/|qt[a-z]+\\.h)")
  if(hits)
    message(FATAL_ERROR "The core must not use Qt: ${f}: ${hits}")
  endif()
endforeach()
