# The changelog (packaging/changelog, in Debian's format) is where each release's version,
# date and notes are written once: the project's version, the AppStream releases, the
# manual page's date and the package's changelog all come from it.
#
#   slapduel_changelog_version(FILE VAR)           VAR: the newest entry's version
#   slapduel_changelog_releases(FILE XML EPOCH MAINTAINER)
#       XML: <release> elements, newest first; EPOCH: the newest entry's time, in seconds
#       since 1970 (SOURCE_DATE_EPOCH); MAINTAINER: who signed it, "Name <address>"

function(slapduel_changelog_version file var)
  file(STRINGS "${file}" first LIMIT_COUNT 1)
  if(NOT first MATCHES "^slapduel \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) [a-z-]+")
    message(FATAL_ERROR "${file} should begin with 'slapduel (X.Y.Z) unstable; urgency=medium', not '${first}'")
  endif()
  set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# One <li> for the item read so far, its text escaped for XML.
macro(_slapduel_append_item)
  if(NOT item STREQUAL "")
    string(REPLACE "&" "&amp;" item "${item}")
    string(REPLACE "<" "&lt;" item "${item}")
    string(REPLACE ">" "&gt;" item "${item}")
    string(APPEND lis "          <li>${item}</li>\n")
  endif()
endmacro()

function(slapduel_changelog_releases file xml_var epoch_var maintainer_var)
  # Read whole and split by hand: a line's semicolons would split a CMake list, so they
  # travel as the unit separator until the XML is written.
  file(READ "${file}" content)
  string(ASCII 31 semicolon)
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(xml "")
  set(epoch "")
  set(maintainer "")
  set(version "")
  set(lis "")
  set(item "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^slapduel \\(([^)]+)\\)")
      set(version "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  \\* (.*)$")
      _slapduel_append_item()
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    (.*)$")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- (.+>)  (.+)$")
      if(maintainer STREQUAL "")
        set(maintainer "${CMAKE_MATCH_1}")
      endif()
      set(stamp "${CMAKE_MATCH_2}")
      _slapduel_append_item()
      execute_process(COMMAND date -u -d "${stamp}" +%Y-%m-%d OUTPUT_VARIABLE day
                      OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
      if(failed OR version STREQUAL "" OR lis STREQUAL "")
        message(FATAL_ERROR "${file}: the entry of '${version}' needs its items and a date that reads, not '${stamp}'")
      endif()
      if(epoch STREQUAL "")
        execute_process(COMMAND date -u -d "${stamp}" +%s OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
      endif()
      string(APPEND xml "    <release version=\"${version}\" date=\"${day}\">\n"
                        "      <description>\n        <ul>\n${lis}        </ul>\n      </description>\n"
                        "    </release>\n")
      set(version "")
      set(lis "")
      set(item "")
    endif()
  endforeach()
  if(xml STREQUAL "")
    message(FATAL_ERROR "${file} holds no entry")
  endif()
  string(REGEX REPLACE "\n$" "" xml "${xml}")
  string(REPLACE "${semicolon}" ";" xml "${xml}")
  set(${xml_var} "${xml}" PARENT_SCOPE)
  set(${epoch_var} "${epoch}" PARENT_SCOPE)
  set(${maintainer_var} "${maintainer}" PARENT_SCOPE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
endfunction()
