# Rooms on floors: a room's sources may include headers of its own room and of the
# rooms below it, never of one above. The check is a build step that depends on every
# source of the room, so an include planted in any of them fails the next build, and
# the globs re-run at every build, so a new file is checked too.

set(VX_CHECK_ROOM_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/check_room_includes.cmake)

# vx_room_sources(<variable> <folder>): the .cpp and .h files of a room's folder.
function(vx_room_sources variable folder)
  file(GLOB found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

# vx_room_floor(<target> <prefix> <room> [<room below> ...]): before <target> is
# built, checks that the sources in ${CMAKE_CURRENT_SOURCE_DIR}/<room> include from
# "<prefix>/" only their own room and the rooms below.
function(vx_room_floor target prefix room)
  vx_room_sources(sources ${CMAKE_CURRENT_SOURCE_DIR}/${room})
  string(REPLACE "/" "_" name "${prefix}_${room}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes_checked)
  # Lists cross the command line with "|" between their items.
  string(REPLACE ";" "|" allowed "${ARGN}")
  string(REPLACE ";" "|" source_list "${sources}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DPREFIX=${prefix} -DROOM=${room} "-DALLOWED=${allowed}"
            "-DSOURCES=${source_list}" -DSTAMP=${stamp} -P ${VX_CHECK_ROOM_INCLUDES}
    DEPENDS ${sources} ${VX_CHECK_ROOM_INCLUDES}
    COMMENT "Checking that ${prefix}/${room} includes nothing from a room above it"
    VERBATIM)
  add_custom_target(${name}_floor DEPENDS ${stamp})
  add_dependencies(${target} ${name}_floor)
endfunction()
