# The download tests serve their answers from a loopback cpp-httplib server.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::KIVO_HTTPLIB)
  pkg_check_modules(KIVO_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
set(KIVO_TEST_EXTRA_LIBS PkgConfig::KIVO_HTTPLIB Threads::Threads)
