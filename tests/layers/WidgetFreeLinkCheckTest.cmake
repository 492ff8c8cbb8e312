# The link check of the widget-free libraries (kivo_forbid_link in
# cmake/KivoTargets.cmake) on a small project: libraries that reach a
# stand-in for Qt Widgets in every way a library can, and clean ones. The
# configuration must fail, naming every library that reaches it and none
# of the clean ones.
#
#   cmake -DKIVO_SOURCE_DIR=<project folder> -DKIVO_WORK_DIR=<scratch folder>
#         -DKIVO_GENERATOR=<CMake generator> -P WidgetFreeLinkCheckTest.cmake
cmake_minimum_required(VERSION 3.25)
set(project "${KIVO_WORK_DIR}/project")
file(REMOVE_RECURSE "${KIVO_WORK_DIR}")
file(WRITE "${project}/Empty.cpp" "")
file(WRITE "${project}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(LinkCheckFixture CXX)
include(${KIVO_SOURCE_DIR}/cmake/KivoTargets.cmake)
add_library(Fake::Widgets INTERFACE IMPORTED)
add_library(Fake::Gui INTERFACE IMPORTED)
# A versionless name that links the real one.
add_library(Fake::AnyWidgets INTERFACE IMPORTED)
set_target_properties(Fake::AnyWidgets PROPERTIES INTERFACE_LINK_LIBRARIES Fake::Widgets)
add_library(dialogs STATIC Empty.cpp)
target_link_libraries(dialogs PUBLIC Fake::Widgets)
add_library(dialogs_alias ALIAS dialogs)
add_library(clean_core STATIC Empty.cpp)
target_link_libraries(clean_core PUBLIC Fake::Gui)

add_library(direct_public STATIC Empty.cpp)
target_link_libraries(direct_public PUBLIC Fake::Widgets)
add_library(direct_private STATIC Empty.cpp)
target_link_libraries(direct_private PRIVATE Fake::Widgets)
add_library(through_library STATIC Empty.cpp)
target_link_libraries(through_library PUBLIC clean_core PRIVATE dialogs)
add_library(two_deep INTERFACE)
target_link_libraries(two_deep INTERFACE clean_core through_library)
add_library(through_alias STATIC Empty.cpp)
target_link_libraries(through_alias PRIVATE dialogs_alias)
add_library(through_imported INTERFACE)
target_link_libraries(through_imported INTERFACE Fake::AnyWidgets)
add_library(in_expression STATIC Empty.cpp)
target_link_libraries(in_expression PUBLIC \$<\$<BOOL:1>:Fake::Widgets>)
add_library(clean_user STATIC Empty.cpp)
target_link_libraries(clean_user PRIVATE clean_core Fake::Gui)
# A link added later, from another folder, counts as well.
add_library(linked_later STATIC Empty.cpp)
add_subdirectory(later)

foreach(library clean_core clean_user direct_public direct_private through_library two_deep
        through_alias through_imported in_expression linked_later)
  kivo_forbid_link(\${library} Fake::Widgets)
endforeach()
")
file(WRITE "${project}/later/CMakeLists.txt" "target_link_libraries(linked_later PUBLIC dialogs)\n")

execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${KIVO_WORK_DIR}/build -G ${KIVO_GENERATOR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
set(failures "")
if(result EQUAL 0)
  set(failures "${failures}\nthe configuration passed")
endif()
foreach(library direct_public direct_private through_library two_deep through_alias
        through_imported in_expression linked_later)
  string(FIND "${output}" "${library} must not link Fake::Widgets" found)
  if(found EQUAL -1)
    set(failures "${failures}\n${library} passed")
  endif()
endforeach()
foreach(library clean_core clean_user)
  string(FIND "${output}" "${library} must not link" found)
  if(NOT found EQUAL -1)
    set(failures "${failures}\n${library} was refused")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}\n\nconfiguration output: ${output}")
endif()
