# kivo_test_collection_support: the collection tests' store set-up (settings,
# clock, locale, folders in a private tree, the small fixture) for the tests
# of other subsystems. It holds no main, so core and window tests may both
# use it. Included by their extra_libraries.cmake; made once.
if(NOT TARGET kivo_test_collection_support)
  file(GLOB collection_support CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
  add_library(kivo_test_collection_support STATIC ${collection_support}
              ${CMAKE_CURRENT_LIST_DIR}/../../support/TempTree.cpp)
  target_include_directories(kivo_test_collection_support PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(kivo_test_collection_support PRIVATE ${KIVO_WARNING_FLAGS})
  target_link_libraries(kivo_test_collection_support PUBLIC kivo_collection GTest::gtest)
endif()
