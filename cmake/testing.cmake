# Test layers, all run by ctest:
#   quorvel_unit_test  - platform-independent GoogleTest suites: natively (under the sanitizers)
#                        and, in the Windows build, the same suite under Wine
#   quorvel_wine_test  - Windows-side GoogleTest suites against real windows and GDI, under Wine
#   quorvel_e2e_test   - scripts that drive the real executable as a user would
# Windows-side tests need the Wine prefix and display that tools/test-session.sh provides; without
# them the runner fails, it never skips. The programs of that prefix share one desktop, one pointer
# and one foreground window, so every test run in it takes the wine_desktop lock. End-to-end tests
# bring a display and a prefix of their own and run side by side.

set(QUORVEL_WINE_RUN "${PROJECT_SOURCE_DIR}/tools/wine-run")
set(QUORVEL_ARTEFACTS "${CMAKE_BINARY_DIR}/artefacts")
file(MAKE_DIRECTORY "${QUORVEL_ARTEFACTS}")
# Tests run in a zone away from UTC, with a part-hour offset, so that local time and UTC differ in
# the hour and the minute. POSIX form: Wine and the C runtime inside it both read it.
set(QUORVEL_TEST_TZ "NPT-5:45")

if(QUORVEL_WINDOWS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  # GoogleTest's own sources keep UTF-8 literals (GBK has no "µs" for <chrono>); its warnings are
  # not ours to fix, so they stay warnings.
  foreach(gtest_target gtest gtest_main gmock gmock_main)
    target_compile_options(${gtest_target} PRIVATE -fexec-charset=UTF-8)
    set_target_properties(${gtest_target} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  endforeach()
  set(QUORVEL_GTEST gtest)
  set(QUORVEL_GTEST_MAIN gtest_main gmock)
else()
  find_package(GTest REQUIRED)
  set(QUORVEL_GTEST GTest::gtest)
  set(QUORVEL_GTEST_MAIN GTest::gtest_main GTest::gmock)
endif()

# What every suite's run sees.
set(QUORVEL_GTEST_ENVIRONMENT
  "QUORVEL_ARTEFACTS=${QUORVEL_ARTEFACTS};QUORVEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};TZ=${QUORVEL_TEST_TZ}")

# Every suite links the test support that tests/support builds once (quorvel_test_support). The
# Windows build's suites are listed in QUORVEL_WINDOWS_SUITES, for the pack that runs them on a real
# Windows (tests/pack).
function(quorvel_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} quorvel_test_support ${QUORVEL_GTEST_MAIN})
  if(QUORVEL_WINDOWS)
    add_test(NAME ${name} COMMAND ${QUORVEL_WINE_RUN} --gtest $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine_desktop)
    set_property(GLOBAL APPEND PROPERTY QUORVEL_WINDOWS_SUITES ${name})
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${QUORVEL_GTEST_ENVIRONMENT}" TIMEOUT 600)
endfunction()

# quorvel_unit_test(NAME SOURCES file...) : platform-independent suite, linked with quorvel_core.
function(quorvel_unit_test name)
  cmake_parse_arguments(T "" "" "SOURCES" ${ARGN})
  quorvel_add_gtest(${name} SOURCES ${T_SOURCES} LIBS quorvel_core)
  set_tests_properties(${name} PROPERTIES LABELS unit)
endfunction()

# quorvel_wine_test(NAME SOURCES file... [LIBS lib...] [ALSO_UNDER locale:codepage...]) :
# Windows-side suite, linked with quorvel_win. ALSO_UNDER: the suite runs once more under each
# locale (a Debian locale name, which gives Wine's programs another ANSI code page), as the test
# NAME_cpCODEPAGE; QUORVEL_CODE_PAGE tells it the code page it runs under (936 when unset).
function(quorvel_wine_test name)
  if(NOT QUORVEL_WINDOWS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ALSO_UNDER" ${ARGN})
  quorvel_add_gtest(${name} SOURCES ${T_SOURCES} LIBS quorvel_win ${T_LIBS})
  set_tests_properties(${name} PROPERTIES LABELS wine)
  get_test_property(${name} ENVIRONMENT environment)
  foreach(pair ${T_ALSO_UNDER})
    string(REPLACE ":" ";" parts ${pair})
    list(GET parts 0 locale)
    list(GET parts 1 code_page)
    add_test(NAME ${name}_cp${code_page}
      COMMAND ${QUORVEL_WINE_RUN} --gtest --locale ${locale} $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_cp${code_page} PROPERTIES LABELS wine RESOURCE_LOCK wine_desktop TIMEOUT 600
      ENVIRONMENT "${environment};QUORVEL_CODE_PAGE=${code_page}")
  endforeach()
endfunction()

# quorvel_e2e_test(NAME COMMAND cmd... [TIMEOUT s]) : drives the real executable; the command sees
# QUORVEL_EXE and QUORVEL_ARTEFACTS, and starts a display and a Wine prefix of its own.
function(quorvel_e2e_test name)
  if(NOT QUORVEL_WINDOWS)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT" "COMMAND" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 900)
  endif()
  add_test(NAME ${name} COMMAND ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES
    LABELS e2e TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QUORVEL_EXE=$<TARGET_FILE:quorvel-timer>;QUORVEL_ARTEFACTS=${QUORVEL_ARTEFACTS};QUORVEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUORVEL_BUILD_DIR=${CMAKE_BINARY_DIR};TZ=${QUORVEL_TEST_TZ}")
endfunction()
