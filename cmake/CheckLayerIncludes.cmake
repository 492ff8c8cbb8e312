# Checks that no room includes a header of a room above it.
#
#   cmake -DKIVO_SOURCE_DIR=<project folder> -DKIVO_LAYERS=<room>,<room>,... \
#         -P cmake/CheckLayerIncludes.cmake
#
# KIVO_LAYERS names the rooms lowest first (the top CMakeLists.txt's
# KIVO_SUBSYSTEMS). The sources of a room (<room>/...) and its tests
# (tests/<room>/...) may include "<other>/..." and "tests/<other>/..." only
# where <other> is the room itself or one before it. The program mains
# (<room>/program/) stand above every room and are not checked. Every
# include that climbs is listed; the check fails when there is one.
if(NOT KIVO_SOURCE_DIR OR NOT KIVO_LAYERS)
  message(FATAL_ERROR "usage: cmake -DKIVO_SOURCE_DIR=<folder> -DKIVO_LAYERS=<room>,... -P CheckLayerIncludes.cmake")
endif()
string(REPLACE "," ";" layers "${KIVO_LAYERS}")

set(climbs "")
set(checked 0)
set(level 0)
foreach(room IN LISTS layers)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${KIVO_SOURCE_DIR}"
       "${KIVO_SOURCE_DIR}/${room}/*.h" "${KIVO_SOURCE_DIR}/${room}/*.cpp"
       "${KIVO_SOURCE_DIR}/tests/${room}/*.h" "${KIVO_SOURCE_DIR}/tests/${room}/*.cpp")
  list(FILTER files EXCLUDE REGEX "^${room}/(.*/)?program/")
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${KIVO_SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "\"(tests/)?([^/\"]+)/[^\"]*\"")
        continue()
      endif()
      list(FIND layers "${CMAKE_MATCH_2}" included_level)
      if(included_level GREATER level)
        string(STRIP "${line}" line)
        list(APPEND climbs "${file} (${room}): ${line} is of ${CMAKE_MATCH_2}, a room above")
      endif()
    endforeach()
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

list(LENGTH climbs climb_count)
if(climb_count GREATER 0)
  list(JOIN climbs "\n  " shown_climbs)
  message(FATAL_ERROR "${climb_count} include(s) climb the layers (${KIVO_LAYERS}):\n  ${shown_climbs}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "no sources found under ${KIVO_SOURCE_DIR}")
endif()
message(STATUS "${checked} files keep to the layers")
