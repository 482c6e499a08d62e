# The newest release in the AppStream file and in the package's changelog is
# the version being built, so software centres and apt never show an older
# version than the one installed.
# Usage: cmake -DMETAINFO=file -DCHANGELOG=file -DVERSION=x.y -P CheckRelease.cmake

# The first match of REGEX in FILE must capture VERSION; SHAPE names what is
# looked for in the message.
function(expect_newest file regex shape)
  file(READ ${file} text)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${file}: no ${shape}")
  elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${file}: the newest release is ${CMAKE_MATCH_1}, the project is ${VERSION}")
  endif()
endfunction()

expect_newest(${METAINFO} "<release version=\"([^\"]+)\" date=\"[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\""
              "<release version=... date=YYYY-MM-DD>")
expect_newest(${CHANGELOG} "^tesmar \\(([^)]+)\\) " "first line 'tesmar (VERSION) ...'")
