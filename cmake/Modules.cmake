# brushling_module(NAME DIR [FLAT] [PUBLIC deps...] [PRIVATE deps...])
# A static library of every source file below DIR (FLAT: only those directly in DIR, leaving its
# subfolders to modules of their own); new files are picked up on the next build. Nothing in it
# registers itself: the module's Register…() function names its types.
# Its headers are seen by the module and by what links it, and by nothing else: the build's
# include/NAME/DIR links to the module's headers (DIR starts with src/), and include/NAME/src is
# the module's include root, so `#include "platform/render/Camera.h"` compiles only where
# engine_render is linked.
function(brushling_module name dir)
  set(args ${ARGN})
  set(flat OFF)
  if(args AND "${ARGV2}" STREQUAL "FLAT")
    list(REMOVE_AT args 0)
    set(flat ON)
  endif()
  if(flat)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()

  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  file(REMOVE_RECURSE "${root}")
  if(flat)
    file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.h")
    file(MAKE_DIRECTORY "${root}/${dir}")
    foreach(header IN LISTS headers)
      get_filename_component(file "${header}" NAME)
      file(CREATE_LINK "${header}" "${root}/${dir}/${file}" SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent "${root}/${dir}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${dir}" "${root}/${dir}" SYMBOLIC)
  endif()
  # Headers are read through these links, so lint must find the naming rules of the folders on
  # the way down as well as those of the module's own folder.
  set(folder "${dir}")
  while(folder MATCHES "/")
    get_filename_component(folder "${folder}" DIRECTORY)
    if(EXISTS "${CMAKE_SOURCE_DIR}/${folder}/.clang-tidy")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}/.clang-tidy" "${root}/${folder}/.clang-tidy" SYMBOLIC)
    endif()
  endwhile()
  if(flat AND EXISTS "${CMAKE_SOURCE_DIR}/${dir}/.clang-tidy")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${dir}/.clang-tidy" "${root}/${dir}/.clang-tidy" SYMBOLIC)
  endif()
  target_include_directories(${name} ${scope} "${root}/src")

  set(mode PUBLIC)
  foreach(arg IN LISTS args)
    if(arg STREQUAL "PUBLIC" OR arg STREQUAL "PRIVATE")
      set(mode ${arg})
    elseif(scope STREQUAL "INTERFACE")
      target_link_libraries(${name} INTERFACE ${arg})
    else()
      target_link_libraries(${name} ${mode} ${arg})
    endif()
  endforeach()
endfunction()

# brushling_tests(NAME DIR [GL] deps... [REGISTER functions...]): one GoogleTest program of every
# test source below DIR. GL marks programs that render; their tests carry the label "render"
# (ctest -L render / -LE render). REGISTER names the Register…() functions of the app modules the
# program tests (e.g. Project::RegisterDataTypes); its main calls them, in the order given, before
# any test runs. The engine's own types are registered by every harness.
function(brushling_tests name dir)
  set(deps ${ARGN})
  set(labels "")
  if(deps AND "${ARGV2}" STREQUAL "GL")
    list(REMOVE_AT deps 0)
    set(labels render)
  endif()
  set(registrations "")
  list(FIND deps REGISTER at)
  if(at GREATER -1)
    math(EXPR first "${at} + 1")
    list(SUBLIST deps ${first} -1 registrations)
    list(SUBLIST deps 0 ${at} deps)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  if(registrations)
    set(declarations "")
    set(calls "")
    foreach(function IN LISTS registrations)
      string(REGEX REPLACE "::[^:]+$" "" space "${function}")
      string(REGEX REPLACE "^.*::" "" bare "${function}")
      string(APPEND declarations "namespace ${space} {\nvoid ${bare}();\n}\n")
      string(APPEND calls "    ${function}();\n")
    endforeach()
    set(main "${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp")
    string(CONCAT text
           "// Made by brushling_tests: registers the app modules' types, then runs the tests.\n"
           "#include <gtest/gtest.h>\n\n${declarations}\n"
           "int main(int argc, char** argv) {\n${calls}"
           "    testing::InitGoogleTest(&argc, argv);\n    return RUN_ALL_TESTS();\n}\n")
    file(CONFIGURE OUTPUT "${main}" CONTENT "${text}")
    add_executable(${name} ${sources} "${main}")
    target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gmock)
  else()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  # Every test file parses the test framework's headers: parsed once per program instead.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  # Test programs are mostly template instances of the framework and the JSON library, made
  # again in every file: compiling them six files at a time makes each instance once per batch,
  # and optimised code and full debug information for them took about half of a whole build.
  # Line tables still place a failure or a sanitizer report; the code under test keeps its own
  # flags. So names at file scope in one folder's tests must differ (CONVENTIONS.md).
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  target_compile_options(${name} PRIVATE -g1 $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS)

  # gtest_discover_tests hands PROPERTIES on as one flat list, so a list value keeps only its first
  # entry; instead ctest sets the properties by this script once it has read the discovered tests.
  set(environment "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  set(modifications "")
  if(BRUSHLING_SANITIZE)
    # Put ahead of the caller's own options, so that those win. intercept_tls_get_addr=0: the
    # runtime's hook takes a malloc'd dynamic TLS block (the GL driver's) that lands 16 bytes past
    # a page boundary for an old glibc's block with a header, and the leak check at exit then
    # scans from a garbage address and dies ("Tracer caught signal 11"), about one heap layout in
    # 256. Without the hook the blocks stay reachable through glibc's own table; leaks are found.
    set(modifications
        "ASAN_OPTIONS=string_prepend:detect_leaks=1:intercept_tls_get_addr=0:"
        "UBSAN_OPTIONS=string_prepend:print_stacktrace=1:")
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(WRITE "${script}"
       "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
       "    ENVIRONMENT \"${environment}\"\n"
       "    ENVIRONMENT_MODIFICATION \"${modifications}\"\n"
       "    LABELS \"${labels}\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
