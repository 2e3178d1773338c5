# One function for each kind of target. A target takes every source in and below its folder.

set(DK_LIB_DIR lib/dkumorview)
set(DK_SHARE_DIR share/dkumorview)
set(DK_INCLUDE_DIR include/dkumorview)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${DK_LIB_DIR})
set(CMAKE_INSTALL_RPATH "$ORIGIN;$ORIGIN/../${DK_LIB_DIR}")

function(dk_collect_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(excluded IN LISTS ARGN)
        list(FILTER sources EXCLUDE REGEX "/${excluded}$")
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# dk_add_library(<name> SHARED|STATIC|OBJECT|MODULE [PUBLIC <libraries>] [PRIVATE <libraries>] [EXCLUDE <files>])
function(dk_add_library name kind)
    cmake_parse_arguments(arg "" "" "PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
    dk_collect_sources(sources . ${arg_EXCLUDE})
    add_library(${name} ${kind} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(kind MATCHES "SHARED|MODULE")
        install(TARGETS ${name} DESTINATION ${DK_LIB_DIR})
    endif()
endfunction()

# Installs the headers in and below a folder of the current target, for the authors of a host.
function(dk_install_headers folder)
    cmake_path(APPEND CMAKE_CURRENT_SOURCE_DIR ${folder} OUTPUT_VARIABLE source)
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/src OUTPUT_VARIABLE relative)
    install(DIRECTORY ${source}/ DESTINATION ${DK_INCLUDE_DIR}/${relative} FILES_MATCHING PATTERN *.h)
endfunction()

# dk_add_test(<name> <folder> <libraries>): a GoogleTest program whose cases each run in a process of their own.
function(dk_add_test name folder)
    dk_collect_sources(sources ${folder})
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} testsupport GTest::gmock_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES TIMEOUT 180 LABELS ${name})
endfunction()

# dk_add_fuzzer(<name> <source> <libraries>): its seeds and regression inputs are in fuzz/corpus/<name>/.
function(dk_add_fuzzer name source)
    add_executable(fuzz-${name} ${source})
    target_link_libraries(fuzz-${name} PRIVATE ${ARGN})
    target_include_directories(fuzz-${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzz-${name})
endfunction()
