# Third-party libraries as Clavira::<name> targets: Debian's -dev packages on Linux, the Windows
# builds made by scripts/build-win64-deps when cross-compiling.

if(WIN32)
  set(deps ${CLAVIRA_WIN64_DEPS})
  if(NOT EXISTS ${deps}/.stamp)
    message(FATAL_ERROR "Windows dependencies missing in ${deps}: run scripts/setup")
  endif()

  function(clavira_static_dep name file)
    add_library(Clavira::${name} STATIC IMPORTED GLOBAL)
    set_target_properties(Clavira::${name} PROPERTIES
      IMPORTED_LOCATION ${deps}/lib/${file}
      INTERFACE_INCLUDE_DIRECTORIES ${deps}/include)
  endfunction()
  clavira_static_dep(pugixml libpugixml.a)
  clavira_static_dep(sqlite3 libsqlite3.a)
  clavira_static_dep(minizip libminizip.a)
  clavira_static_dep(kissfft libkissfft-float.a)
  set_property(TARGET Clavira::minizip PROPERTY INTERFACE_LINK_LIBRARIES z)

  add_library(Clavira::hidapi SHARED IMPORTED GLOBAL)
  set_target_properties(Clavira::hidapi PROPERTIES
    IMPORTED_LOCATION ${deps}/bin/hidapi.dll
    IMPORTED_IMPLIB ${deps}/lib/libhidapi.dll.a
    INTERFACE_INCLUDE_DIRECTORIES ${deps}/include)

  find_package(GTest CONFIG REQUIRED PATHS ${deps} NO_DEFAULT_PATH)

  # nlohmann-json is headers only, so Debian's copy serves the Windows build too. Its own
  # package would put the host's /usr/include, with the host's C library, before mingw's
  # headers; a folder holding only the library's headers is given instead.
  find_path(NLOHMANN_JSON_HOST_INCLUDE nlohmann/json.hpp PATHS /usr/include
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(json_include ${CMAKE_BINARY_DIR}/third-party/json/include)
  file(MAKE_DIRECTORY ${json_include})
  file(CREATE_LINK ${NLOHMANN_JSON_HOST_INCLUDE}/nlohmann ${json_include}/nlohmann SYMBOLIC)
  add_library(Clavira::json INTERFACE IMPORTED GLOBAL)
  set_target_properties(Clavira::json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${json_include})
else()
  find_package(pugixml CONFIG REQUIRED)
  add_library(Clavira::pugixml ALIAS pugixml::pugixml)
  find_package(SQLite3 REQUIRED)
  add_library(Clavira::sqlite3 ALIAS SQLite::SQLite3)
  find_library(MINIZIP_LIBRARY minizip REQUIRED)
  add_library(Clavira::minizip UNKNOWN IMPORTED)
  set_target_properties(Clavira::minizip PROPERTIES
    IMPORTED_LOCATION ${MINIZIP_LIBRARY}
    INTERFACE_LINK_LIBRARIES z)
  find_library(KISSFFT_LIBRARY kissfft-float REQUIRED)
  find_path(KISSFFT_INCLUDE_DIR kiss_fftr.h PATH_SUFFIXES kissfft REQUIRED)
  add_library(Clavira::kissfft UNKNOWN IMPORTED)
  set_target_properties(Clavira::kissfft PROPERTIES
    IMPORTED_LOCATION ${KISSFFT_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${KISSFFT_INCLUDE_DIR})
  find_package(nlohmann_json CONFIG REQUIRED)
  add_library(Clavira::json ALIAS nlohmann_json::nlohmann_json)
  if(NOT CLAVIRA_FUZZ)
    find_package(GTest REQUIRED)
  endif()
  if(CLAVIRA_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endif()
