# kivo_test_web_support: the web test environment and the TheMovieDb, IMDb and TheTVDB fixture sites
# for the tests of other subsystems. Made once.
if(NOT TARGET kivo_test_web_support)
  add_library(kivo_test_web_support STATIC ${CMAKE_CURRENT_LIST_DIR}/WebTestEnvironment.cpp
              ${CMAKE_CURRENT_LIST_DIR}/TmdbFixtureSite.cpp ${CMAKE_CURRENT_LIST_DIR}/ImdbFixtureSite.cpp
              ${CMAKE_CURRENT_LIST_DIR}/ImdbPages.cpp ${CMAKE_CURRENT_LIST_DIR}/TvdbFixtureSite.cpp)
  target_include_directories(kivo_test_web_support PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(kivo_test_web_support PRIVATE ${KIVO_WARNING_FLAGS})
  target_link_libraries(kivo_test_web_support PUBLIC kivo_scrapers kivo_test_loopback)
endif()
