# brushling_module(NAME DIR [FLAT] [PUBLIC deps...] [PRIVATE deps...])
# FLAT takes only the files directly in DIR, leaving its subfolders to modules of their own.
# A shared library of every source file below DIR; new files are picked up on the next build.
# Shared, so that the static type registrations in every object file run.
function(brushling_module name dir)
  set(args ${ARGN})
  if(args AND "${ARGV2}" STREQUAL "FLAT")
    list(REMOVE_AT args 0)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  endif()
  if(sources)
    add_library(${name} SHARED ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} "${CMAKE_SOURCE_DIR}/src")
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

# brushling_tests(NAME DIR [GL] deps...): one GoogleTest program of every test source below DIR.
# GL marks programs that render; their tests carry the label "render" (ctest -L render / -LE render).
function(brushling_tests name dir)
  set(deps ${ARGN})
  set(labels "")
  if(deps AND "${ARGV2}" STREQUAL "GL")
    list(REMOVE_AT deps 0)
    set(labels render)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gmock GTest::gtest_main)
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
