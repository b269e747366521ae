cmake_minimum_required(VERSION 3.22)
# The build step that keeps rooms on floors, run on small sources of an "image" room
# that stands above "files" and below "gui": it passes includes of the room's own and
# lower rooms and of other folders, and refuses one from a room above, in either
# spelling of an include, and one that climbs out by a relative path.
#
#   CHECK  the check script; WORK  a folder for the sources
set(cases
  "pass|#include \"platform/files/files.h\"\n#include \"platform/text.h\"\n#include <unistd.h>\n"
  "pass|#include \"platform/image/pixmap.h\"\n"
  "fail|#include \"platform/gui/gui.h\"\n"
  "fail|  #  include <platform/gui/internal.h>\n"
  "fail|#include \"../gui/gui.h\"\n")
set(failures 0)
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 expected)
  list(GET parts 1 text)
  math(EXPR index "${index} + 1")
  set(source ${WORK}/case${index}.cpp)
  file(WRITE ${source} "${text}")
  file(REMOVE ${WORK}/stamp)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DPREFIX=platform -DROOM=image -DALLOWED=files -DSOURCES=${source}
            -DSTAMP=${WORK}/stamp -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    set(got pass)
  else()
    set(got fail)
  endif()
  if(NOT got STREQUAL expected OR (got STREQUAL pass AND NOT EXISTS ${WORK}/stamp))
    message(SEND_ERROR "expected ${expected}, got ${got}: ${text}")
  endif()
endforeach()
