# Checks that no room includes a header of a room above it, and that no
# widget-free library includes a header of a widget library.
#
#   cmake -DKIVO_SOURCE_DIR=<project folder> -DKIVO_LAYERS=<room>,<room>,... \
#         [-DKIVO_WIDGET_FREE=<folder>,<folder>,...] -P cmake/CheckLayerIncludes.cmake
#
# KIVO_LAYERS names the rooms lowest first (the top CMakeLists.txt's
# KIVO_SUBSYSTEMS). The sources of a room (<room>/...) and its tests
# (tests/<room>/...) may include "<other>/..." and "tests/<other>/..." only
# where <other> is the room itself or one before it. The program mains
# (<room>/program/) stand above every room and are not checked.
#
# KIVO_WIDGET_FREE names the folders of the widget-free libraries (those of
# KIVO_WIDGET_FREE_LIBRARIES). A library's sources are the files under its
# folder but for those of a sub-folder with a CMakeLists.txt of its own (a
# library of its own). A source of a widget-free library includes headers of
# widget-free libraries only, in its own room as well (media/ never includes
# media/widgets/); tests are free to.
#
# Every include that breaks a rule is listed; the check fails when there is one.
cmake_minimum_required(VERSION 3.25)
if(NOT KIVO_SOURCE_DIR OR NOT KIVO_LAYERS)
  message(FATAL_ERROR "usage: cmake -DKIVO_SOURCE_DIR=<folder> -DKIVO_LAYERS=<room>,... -P CheckLayerIncludes.cmake")
endif()
string(REPLACE "," ";" layers "${KIVO_LAYERS}")
string(REPLACE "," ";" widget_free "${KIVO_WIDGET_FREE}")

# library_folder(<out> <path>): the folder of the library the path belongs
# to, the nearest folder above it with a CMakeLists.txt.
function(library_folder out path)
  get_filename_component(folder "${path}" DIRECTORY)
  set(start "${folder}")
  if(DEFINED library_of_${start})
    set(${out} "${library_of_${start}}" PARENT_SCOPE)
    return()
  endif()
  while(folder AND NOT EXISTS "${KIVO_SOURCE_DIR}/${folder}/CMakeLists.txt")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
  set(library_of_${start} "${folder}" PARENT_SCOPE)
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

set(faults "")
set(checked 0)
set(level 0)
foreach(room IN LISTS layers)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${KIVO_SOURCE_DIR}"
       "${KIVO_SOURCE_DIR}/${room}/*.h" "${KIVO_SOURCE_DIR}/${room}/*.cpp"
       "${KIVO_SOURCE_DIR}/tests/${room}/*.h" "${KIVO_SOURCE_DIR}/tests/${room}/*.cpp")
  list(FILTER files EXCLUDE REGEX "^${room}/(.*/)?program/")
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    set(own_library "")
    if(widget_free AND NOT file MATCHES "^tests/")
      library_folder(own_library "${file}")
      if(NOT own_library IN_LIST widget_free)
        set(own_library "")
      endif()
    endif()
    file(STRINGS "${KIVO_SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "\"((tests/)?([^/\"]+)/[^\"]*)\"")
        continue()
      endif()
      set(header "${CMAKE_MATCH_1}")
      set(header_room "${CMAKE_MATCH_3}")
      string(STRIP "${line}" line)
      list(FIND layers "${header_room}" included_level)
      if(included_level GREATER level)
        list(APPEND faults "${file} (${room}): ${line} is of ${header_room}, a room above")
      elseif(own_library AND NOT included_level EQUAL -1 AND NOT header MATCHES "^tests/")
        library_folder(header_library "${header}")
        if(NOT header_library IN_LIST widget_free)
          list(APPEND faults "${file} (widget-free ${own_library}): ${line} is of ${header_library}, a widget library")
        endif()
      endif()
    endforeach()
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

list(LENGTH faults fault_count)
if(fault_count GREATER 0)
  list(JOIN faults "\n  " shown_faults)
  message(FATAL_ERROR "${fault_count} include(s) break the layers (${KIVO_LAYERS}):\n  ${shown_faults}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "no sources found under ${KIVO_SOURCE_DIR}")
endif()
message(STATUS "${checked} files keep to the layers")
