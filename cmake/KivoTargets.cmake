# Helpers that keep every subsystem's CMakeLists.txt a few lines long.

set(KIVO_WARNING_FLAGS -Wall -Wextra)
if(KIVO_WERROR)
  list(APPEND KIVO_WARNING_FLAGS -Werror)
endif()

# kivo_add_subsystem(<folder> [DEPENDS <targets>...])
# Builds every .cpp under the folder (sub-folders included, except those
# with a CMakeLists.txt of their own) into the static library kivo_<folder>.
# Include paths are given from the repository root:
# #include "app/TextFile.h".
function(kivo_add_subsystem folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # A program's own main lives in <folder>/program/ and is not part of the library.
  list(FILTER sources EXCLUDE REGEX "/program/")
  # A sub-folder with a CMakeLists.txt of its own builds a library of its own
  # (a widget part beside a widget-free core), so its sources stay out.
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(nested IN LISTS nested_lists)
    get_filename_component(nested_folder ${nested} DIRECTORY)
    set(kept "")
    foreach(source IN LISTS sources)
      string(FIND "${source}" "${nested_folder}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept ${source})
      endif()
    endforeach()
    set(sources ${kept})
  endforeach()
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(NOT cpp_sources)
    # A subsystem whose first sources are still to come.
    add_library(kivo_${folder} INTERFACE)
    target_include_directories(kivo_${folder} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(kivo_${folder} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(kivo_${folder} STATIC ${sources})
  target_include_directories(kivo_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(kivo_${folder} PRIVATE ${KIVO_WARNING_FLAGS})
  target_link_libraries(kivo_${folder} PUBLIC ${ARG_DEPENDS})
endfunction()

# kivo_add_program(<name> <main source> <libraries>...)
function(kivo_add_program name main)
  add_executable(${name} ${main})
  target_compile_options(${name} PRIVATE ${KIVO_WARNING_FLAGS})
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# kivo_add_file_version_mark(<program> <major.minor.build.revision>)
# Puts the version mark that GetFileVersionNumber reads into the program
# (see platform/FileVersion.h).
function(kivo_add_file_version_mark name version)
  set(mark_source ${CMAKE_CURRENT_BINARY_DIR}/${name}_FileVersionMark.cpp)
  file(CONFIGURE OUTPUT ${mark_source} CONTENT
       "#include \"platform/FileVersion.h\"\nKIVO_FILE_VERSION_MARK(\"${version}\")\n")
  target_sources(${name} PRIVATE ${mark_source})
endfunction()

# kivo_forbid_link(<target> <forbidden target>)
# Fails the configuration when the target links the forbidden one: directly
# (publicly or privately), through an alias, or through any library it
# links, however deep. Call it once every target has all of its links.
function(kivo_forbid_link target forbidden)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      set(current ${aliased})
    endif()
    if(current STREQUAL forbidden)
      message(SEND_ERROR "${target} must not link ${forbidden} (through ${current})")
      return()
    endif()
    set(links "")
    get_target_property(imported ${current} IMPORTED)
    if(NOT imported)
      get_target_property(own_links ${current} LINK_LIBRARIES)
      if(own_links)
        list(APPEND links ${own_links})
      endif()
    endif()
    get_target_property(interface_links ${current} INTERFACE_LINK_LIBRARIES)
    if(interface_links)
      list(APPEND links ${interface_links})
    endif()
    foreach(link IN LISTS links)
      # A private link of a static library reaches the interface as
      # $<LINK_ONLY:...>; any other generator expression that names the
      # forbidden target counts as linking it.
      if(link MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
        set(link ${CMAKE_MATCH_1})
      elseif(link MATCHES "^\\$<")
        string(FIND "${link}" "${forbidden}" at)
        if(NOT at EQUAL -1)
          message(SEND_ERROR "${target} must not link ${forbidden} (through ${current}: ${link})")
          return()
        endif()
        continue()
      endif()
      if(link STREQUAL forbidden)
        message(SEND_ERROR "${target} must not link ${forbidden} (through ${current})")
        return()
      endif()
      list(APPEND pending ${link})
    endforeach()
  endwhile()
endfunction()
