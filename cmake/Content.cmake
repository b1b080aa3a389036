# Build-time content: photo frames from their SVG sources, the font, and (needing the built app) the
# library icons, rendered thumbnails of the posed and painted characters.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(content_outputs)
file(GLOB frame_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/Frames/*.svg")
foreach(svg IN LISTS frame_sources)
  get_filename_component(name "${svg}" NAME_WE)
  set(png "${BRUSHLING_BUILD_ASSETS}/Frames/${name}.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BRUSHLING_BUILD_ASSETS}/Frames"
    COMMAND "${RSVG_CONVERT}" -w 1024 -h 1024 "${svg}" -o "${png}"
    DEPENDS "${svg}"
    COMMENT "Photo frame ${name}"
    VERBATIM)
  list(APPEND content_outputs "${png}")
endforeach()

# The interface's font, from the system's fonts-comfortaa package.
set(comfortaa_dir /usr/share/fonts/truetype/comfortaa)
foreach(font Comfortaa-Regular Comfortaa-Bold)
  set(ttf "${BRUSHLING_BUILD_ASSETS}/Fonts/${font}.ttf")
  add_custom_command(
    OUTPUT "${ttf}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BRUSHLING_BUILD_ASSETS}/Fonts"
    COMMAND ${CMAKE_COMMAND} -E copy "${comfortaa_dir}/${font}.ttf" "${ttf}"
    DEPENDS "${comfortaa_dir}/${font}.ttf"
    COMMENT "Font ${font}"
    VERBATIM)
  list(APPEND content_outputs "${ttf}")
endforeach()

# CHARACTER:POSE for every preset of the library.
set(icon_specs Fairy:1 Fairy:3 Princess:2 Princess:4 Dancer:4 Dancer:5 Astronaut:1 Astronaut:3)
foreach(spec IN LISTS icon_specs)
  string(REPLACE ":" ";" fields "${spec}")
  list(GET fields 0 character)
  list(GET fields 1 pose)
  set(png "${BRUSHLING_BUILD_ASSETS}/Icons/${character}Pose${pose}.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BRUSHLING_BUILD_ASSETS}/Icons"
    # Leak checking would turn a sanitizer build's exit into a failure; the tests check leaks.
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:brushling> --headless --size 256x256 --character ${character}
            --pose ${pose} --painted --frames 24 --fixed-dt 0.041666
            --data-dir "${CMAKE_BINARY_DIR}/content-data" --screenshot "${png}"
    DEPENDS brushling characters "${BRUSHLING_BUILD_ASSETS}/Characters/${character}.glb"
    COMMENT "Library icon ${character} pose ${pose}"
    VERBATIM)
  list(APPEND content_outputs "${png}")
endforeach()

add_custom_target(content ALL DEPENDS ${content_outputs})
