# One object library per top folder, built from every source file below it.
# Types register themselves from static initialisers, so executables take every
# object file of the libraries they use (an archive would let the linker drop them).
set(VANTRELS_LAYERS platform framework services gameplay game)

# EXCLUDE names subfolders that are libraries of their own.
function(vantrels_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# Links a layer and every layer below it into an executable, each object once.
function(vantrels_link_layers target top)
  foreach(layer IN LISTS VANTRELS_LAYERS)
    target_link_libraries(${target} PRIVATE ${layer})
    if(layer STREQUAL top)
      break()
    endif()
  endforeach()
endfunction()

# One GoogleTest executable per top folder, each test registered with ctest.
function(vantrels_tests folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  vantrels_link_layers(${target} ${folder})
  target_link_libraries(${target} PRIVATE platform_testing GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "VANTRELS_RESOURCES=${PROJECT_SOURCE_DIR}/resources")
endfunction()
