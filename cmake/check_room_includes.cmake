cmake_minimum_required(VERSION 3.22)
# Run as a build step (cmake -P): fails when a source of a room includes a header of
# a room that is not below it. Quoted and angled includes that name "<PREFIX>/<room>/"
# are checked; an include that climbs out of its folder ("../") is refused too, since
# it could reach any room unseen.
#
#   PREFIX   the folder the rooms stand in, as includes name it ("platform")
#   ROOM     the room checked
#   ALLOWED  the rooms it may include besides its own ("|" between them, may be empty)
#   SOURCES  the room's files ("|" between them)
#   STAMP    written when every include holds
string(REPLACE "|" ";" ALLOWED "${ALLOWED}")
string(REPLACE "|" ";" SOURCES "${SOURCES}")
foreach(source IN LISTS SOURCES)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" included "${line}")
    if(included MATCHES "(^|/)\\.\\./")
      message(FATAL_ERROR "${source} includes ${included} by a relative path; name it from the project's root")
    endif()
    if(included MATCHES "^${PREFIX}/([^/]+)/")
      set(included_room "${CMAKE_MATCH_1}")
      if(NOT included_room STREQUAL ROOM AND NOT included_room IN_LIST ALLOWED)
        if(ALLOWED)
          string(REPLACE ";" ", " below "${ALLOWED}")
          set(may "its own headers and those of the rooms below it (${below})")
        else()
          set(may "its own headers, for no room stands below it")
        endif()
        message(FATAL_ERROR "${source} includes ${included}: the ${ROOM} room may use only ${may}")
      endif()
    endif()
  endforeach()
endforeach()
file(TOUCH "${STAMP}")
