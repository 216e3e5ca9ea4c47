# Build conventions shared by every folder.

set(KORVAN_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

if(KORVAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KORVAN_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# korvan_library(<name> SOURCES <files...> [DEPS <targets...>] [QT])
#   A static library for one folder. QT turns on moc for the folder's QObject classes.
#   Include paths are the project root, so headers are included as "core/Crc32.h".
function(korvan_library name)
  cmake_parse_arguments(K "QT" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${K_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${KORVAN_WARNINGS})
  target_link_libraries(${name} PUBLIC ${K_DEPS})
  if(K_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# korvan_test(<name> LABEL <label> SOURCES <files...> [DEPS <targets...>] [GUI])
#   One GoogleTest executable per folder, registered with CTest under the folder's label.
#   GUI links the shared main that sets up an offscreen QApplication.
function(korvan_test name)
  cmake_parse_arguments(K "GUI" "LABEL;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  target_compile_options(${name} PRIVATE ${KORVAN_WARNINGS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(K_GUI)
    target_link_libraries(${name} PRIVATE korvan_gui_test_main ${K_DEPS})
  else()
    target_link_libraries(${name} PRIVATE korvan_test_main ${K_DEPS})
  endif()
  if(NOT K_TIMEOUT)
    set(K_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "${K_LABEL}" TIMEOUT ${K_TIMEOUT}
    ENVIRONMENT "KORVAN_TEST_BINARY_DIR=${CMAKE_CURRENT_BINARY_DIR}")
  if(KORVAN_SANITIZE)
    # Leaks inside the D-Bus library, which Qt loads for its desktop services, are not ours.
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan-dbus.supp")
  endif()
endfunction()

# korvan_program(<name> SOURCES <files...> [DEPS <targets...>])
#   A deliverable executable, named as the system names it (Kestrava, Setup, ...).
function(korvan_program name)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  target_compile_options(${name} PRIVATE ${KORVAN_WARNINGS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  target_link_libraries(${name} PRIVATE ${K_DEPS})
endfunction()

# korvan_folder(<name> LABEL <label> [DEPS <targets...>] [TEST_DEPS <targets...>] [GUI_TESTS]
#               [WINDOW_LIBRARY <name> WINDOW_PARTS <regex> WINDOW_DEPS <targets...>])
#   A folder whose sources are collected from the folder tree, so that several people can add
#   files to one library without touching its CMakeLists.txt:
#     - every *.cpp not ending in Test.cpp and not under a test/ subfolder goes into the
#       static library <name> (moc on);
#     - with WINDOW_LIBRARY, the library sources whose path matches WINDOW_PARTS go into a
#       second library of that name instead, which links <name> and WINDOW_DEPS; <name> then
#       holds what works without windows;
#     - every *Test.cpp and everything under test/ goes into the test executable <name>_test,
#       registered in CTest under <label>.
#   With TESTS_BY_FOLDER, each sub-folder of test/ is a test executable of its own,
#   <name>_<sub-folder>_test, so that CTest runs them side by side; the names of the test
#   executables made are left in <name>_TEST_TARGETS.
function(korvan_folder name)
  cmake_parse_arguments(K "GUI_TESTS;TESTS_BY_FOLDER" "LABEL;WINDOW_LIBRARY;WINDOW_PARTS" "DEPS;TEST_DEPS;WINDOW_DEPS" ${ARGN})
  file(GLOB_RECURSE all_cpp CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  file(GLOB_RECURSE all_h CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.h)
  # A subfolder with a CMakeLists.txt of its own is a library of its own.
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
  set(own_folders)
  foreach(l IN LISTS own_lists)
    get_filename_component(d ${l} DIRECTORY)
    list(APPEND own_folders ${d})
  endforeach()
  set(lib_sources)
  set(window_sources)
  set(test_sources)
  foreach(f IN LISTS all_h all_cpp)
    set(in_own_folder FALSE)
    foreach(d IN LISTS own_folders)
      string(FIND "${f}" "${d}/" at)
      if(at EQUAL 0)
        set(in_own_folder TRUE)
      endif()
    endforeach()
    if(in_own_folder)
    elseif(f MATCHES "Test\\.cpp$" OR f MATCHES "(^|/)test/")
      if(f MATCHES "\\.cpp$")
        list(APPEND test_sources ${f})
      endif()
    elseif(f MATCHES "(^|/)(bench|tools|peers|alone)/")
    elseif(K_WINDOW_LIBRARY AND f MATCHES "${K_WINDOW_PARTS}")
      list(APPEND window_sources ${f})
    else()
      list(APPEND lib_sources ${f})
    endif()
  endforeach()
  korvan_library(${name} SOURCES ${lib_sources} DEPS ${K_DEPS} QT)
  set(libraries ${name})
  if(K_WINDOW_LIBRARY)
    korvan_library(${K_WINDOW_LIBRARY} SOURCES ${window_sources} DEPS ${name} ${K_WINDOW_DEPS} QT)
    list(APPEND libraries ${K_WINDOW_LIBRARY})
  endif()
  # The test executables and their sources: "<executable>|<source>".
  set(test_groups)
  foreach(f IN LISTS test_sources)
    if(K_TESTS_BY_FOLDER AND f MATCHES "^test/([^/]+)/")
      list(APPEND test_groups "${name}_${CMAKE_MATCH_1}_test|${f}")
    else()
      list(APPEND test_groups "${name}_test|${f}")
    endif()
  endforeach()
  set(test_targets)
  foreach(g IN LISTS test_groups)
    string(REGEX REPLACE "\\|.*$" "" target "${g}")
    list(APPEND test_targets ${target})
  endforeach()
  list(REMOVE_DUPLICATES test_targets)
  foreach(target IN LISTS test_targets)
    set(sources)
    foreach(g IN LISTS test_groups)
      if(g MATCHES "^${target}\\|(.*)$")
        list(APPEND sources ${CMAKE_MATCH_1})
      endif()
    endforeach()
    if(K_GUI_TESTS)
      korvan_test(${target} LABEL ${K_LABEL} SOURCES ${sources} DEPS ${libraries} ${K_TEST_DEPS} GUI)
    else()
      korvan_test(${target} LABEL ${K_LABEL} SOURCES ${sources} DEPS ${libraries} ${K_TEST_DEPS})
    endif()
  endforeach()
  set(${name}_TEST_TARGETS ${test_targets} PARENT_SCOPE)
endfunction()

# korvan_without_windows(<target> SOURCES <files...>)
#   A small program that links <target> alone and is run as a test: it fails to build when
#   the target needs a window library it does not declare, and fails when run if Qt Widgets or
#   Qt Network were loaded with it.
function(korvan_without_windows name)
  cmake_parse_arguments(K "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${K_SOURCES} ${PROJECT_SOURCE_DIR}/tests/WithoutWindows.cpp)
  target_compile_options(${name} PRIVATE ${KORVAN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${K_DEPS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "${K_LABEL}" TIMEOUT 60)
endfunction()
