# Shared helpers for the project's targets.

# Instrumented builds (scripts/test-sanitizers) run several times slower; their test time limits
# grow by this factor, the ordinary build keeps its own.
set(ZELTRA_TEST_TIMEOUT_SCALE 1 CACHE STRING "Factor on every test's time limit")

macro(zeltra_subdirs)
  foreach(d ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endmacro()

# zeltra_executable(name ...): a program of the program folder.
function(zeltra_executable name)
  cmake_parse_arguments(Z "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${Z_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZELTRA_PROGRAM_DIR})
  target_link_libraries(${name} PRIVATE ${Z_LIBS})
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()

# zeltra_library(name SOURCES ... LIBS ...): a static library of the project.
function(zeltra_library name)
  cmake_parse_arguments(Z "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${Z_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${Z_LIBS})
endfunction()

# The tests draw with the fonts of a new machine once scripts/setup has run, and only those
# (cmake/test-fonts.conf.in); where the two packages are missing they see the machine's fonts.
set(ZELTRA_TEST_ENVIRONMENT "")
if(EXISTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf AND
   EXISTS /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf)
  set(ZELTRA_FONT_CACHE ${CMAKE_BINARY_DIR}/test-fonts-cache)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/test-fonts.conf.in ${CMAKE_BINARY_DIR}/test-fonts.conf @ONLY)
  set(ZELTRA_TEST_ENVIRONMENT ";FONTCONFIG_FILE=${CMAKE_BINARY_DIR}/test-fonts.conf")
else()
  message(STATUS "fonts-dejavu-core or fonts-liberation2 missing: the tests use the machine's fonts")
endif()

# zeltra_test(name SOURCES ... LIBS ...): one QtTest executable registered with ctest,
# run offscreen with a fresh temporary program folder per test.
function(zeltra_test name)
  cmake_parse_arguments(Z "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT Z_TIMEOUT)
    set(Z_TIMEOUT 120)
  endif()
  math(EXPR Z_TIMEOUT "${Z_TIMEOUT} * ${ZELTRA_TEST_TIMEOUT_SCALE}")
  add_executable(${name} ${Z_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE zeltra_testsupport Qt6::Test ${Z_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${Z_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZELTRA_SOURCE_DIR=${PROJECT_SOURCE_DIR};ZELTRA_PROGRAM_DIR=${ZELTRA_PROGRAM_DIR}${ZELTRA_TEST_ENVIRONMENT}")
endfunction()

# zeltra_program_file(src dest): copy a file into the assembled program folder.
function(zeltra_program_files)
  cmake_parse_arguments(Z "" "DEST" "FILES" ${ARGN})
  foreach(f ${Z_FILES})
    get_filename_component(n ${f} NAME)
    configure_file(${f} ${ZELTRA_PROGRAM_DIR}/${Z_DEST}/${n} COPYONLY)
    install(FILES ${f} DESTINATION ./${Z_DEST})
  endforeach()
endfunction()

# zeltra_tests_here(prefix [LIBS ...]): every tst_*.cpp of the current folder and its subfolders
# becomes a test named prefix_<subfolder>_<file> (tests/results/views/tst_streaks.cpp:
# results_views_tst_streaks). A subfolder with a CMakeLists.txt of its own is left to it.
function(zeltra_tests_here prefix)
  cmake_parse_arguments(Z "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(rel ${srcs})
    get_filename_component(dir ${rel} DIRECTORY)
    if(dir AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      continue()
    endif()
    get_filename_component(n ${rel} NAME_WE)
    if(dir)
      string(REPLACE "/" "_" d ${dir})
      set(n ${d}_${n})
    endif()
    zeltra_test(${prefix}_${n} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${rel} LIBS ${Z_LIBS})
  endforeach()
endfunction()
