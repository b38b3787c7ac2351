# Helpers that keep every folder's CMakeLists.txt to a few lines.

set(SCRIVEN_WARNINGS -Wall -Wextra)
if(SCRIVEN_WERROR)
  list(APPEND SCRIVEN_WARNINGS -Werror)
endif()

# scriven_library(NAME [DEPS target...] [PRIVATE_DEPS target...])
# A library from every .cpp in the calling folder; its headers are included as "platform/runtime/Foo.h"
# relative to src/.
function(scriven_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${SCRIVEN_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY SCRIVEN_LIBRARIES ${name})
endfunction()

# scriven_test(NAME [DEPS target...])
# A GoogleTest executable from every .cpp in the calling folder, registered with CTest.
function(scriven_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${SCRIVEN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} scriven_test_main GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SCRIVEN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
