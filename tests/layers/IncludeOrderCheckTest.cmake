# The layer check of the includes (cmake/CheckLayerIncludes.cmake) on small
# trees of two rooms, "low" below "high", where low is widget-free but for
# its library low/widgets: each case writes its files, runs the check and
# compares its verdict and the include it names.
#
#   cmake -DKIVO_SOURCE_DIR=<project folder> -DKIVO_WORK_DIR=<scratch folder> -P IncludeOrderCheckTest.cmake
cmake_minimum_required(VERSION 3.25)
set(failures "")

# check_case(<name> PASS|FAIL <text the output must hold or "">
#            <path>=<include line> ...)
function(check_case name verdict expected)
  set(tree "${KIVO_WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${tree}")
  # Every tree has a header in each library.
  foreach(library low low/widgets high)
    file(WRITE "${tree}/${library}/CMakeLists.txt" "")
  endforeach()
  file(WRITE "${tree}/low/Low.h" "#pragma once\n")
  file(WRITE "${tree}/low/widgets/Dialog.h" "#pragma once\n#include \"low/Low.h\"\n")
  file(WRITE "${tree}/high/High.h" "#pragma once\n#include \"low/Low.h\"\n#include \"low/widgets/Dialog.h\"\n")
  foreach(entry IN LISTS ARGN)
    string(FIND "${entry}" "=" at)
    string(SUBSTRING "${entry}" 0 ${at} path)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${entry}" ${at} -1 line)
    file(APPEND "${tree}/${path}" "${line}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DKIVO_SOURCE_DIR=${tree} -DKIVO_LAYERS=low,high -DKIVO_WIDGET_FREE=low
                          -P ${KIVO_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
  if(verdict STREQUAL "PASS" AND NOT result EQUAL 0)
    set(failures "${failures}\n${name}: refused a tree that keeps to the layers: ${output}" PARENT_SCOPE)
  elseif(verdict STREQUAL "FAIL" AND result EQUAL 0)
    set(failures "${failures}\n${name}: passed an include that breaks the layers: ${output}" PARENT_SCOPE)
  elseif(expected)
    string(FIND "${output}" "${expected}" found)
    if(found EQUAL -1)
      set(failures "${failures}\n${name}: no \"${expected}\" in: ${output}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

check_case(downward PASS "3 files keep to the layers")
check_case(own_room PASS ""
           "low/Low.cpp=#include \"low/Low.h\"")
check_case(source_climbs FAIL "low/Low.cpp (low): #include \"high/High.h\" is of high"
           "low/Low.cpp=#include \"low/Low.h\""
           "low/Low.cpp=#include \"high/High.h\"")
check_case(header_climbs_deep_folder FAIL "low/sub/part/Part.h (low)"
           "low/sub/part/Part.h=#  include \"high/High.h\"")
check_case(test_climbs FAIL "tests/low/LowTest.cpp (low): #include \"tests/high/support/Fixture.h\""
           "tests/low/LowTest.cpp=#include \"low/Low.h\""
           "tests/low/LowTest.cpp=#include \"tests/high/support/Fixture.h\"")
check_case(test_of_higher_room_reaches_down PASS ""
           "tests/high/HighTest.cpp=#include \"tests/low/support/Fixture.h\""
           "tests/high/HighTest.cpp=#include \"high/High.h\"")
check_case(every_climb_listed FAIL "2 include(s) break"
           "low/A.cpp=#include \"high/High.h\""
           "low/B.cpp=#include \"high/High.h\"")
check_case(program_main_stands_above PASS ""
           "low/program/Main.cpp=#include \"high/High.h\"")
check_case(other_folders_ignored PASS ""
           "low/Low.cpp=#include \"gtest/gtest.h\""
           "low/Low.cpp=#include <high/High.h>")
check_case(widget_free_includes_its_widgets FAIL
           "low/Low.cpp (widget-free low): #include \"low/widgets/Dialog.h\" is of low/widgets, a widget library"
           "low/Low.cpp=#include \"low/widgets/Dialog.h\"")
check_case(widget_free_sub_folder_includes_widgets FAIL "low/core/Part.h (widget-free low)"
           "low/core/Part.h=#include \"low/widgets/Dialog.h\"")
check_case(widgets_include_their_core PASS ""
           "low/widgets/Dialog.cpp=#include \"low/Low.h\"")
check_case(tests_of_widget_free_room_reach_widgets PASS ""
           "tests/low/DialogTest.cpp=#include \"low/widgets/Dialog.h\"")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
