# Build-time content: photo frames and interface sprites from their SVG sources, the interface's
# font, and the library icons, rendered thumbnails of the posed and painted characters (these need
# the built app).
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

# Interface sprites at their drawn size and at twice it, for screens of 192 dpi and above.
set(ui_asset_outputs)
file(GLOB ui_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/UI/*.svg")
foreach(svg IN LISTS ui_sources)
  get_filename_component(name "${svg}" NAME_WE)
  set(png "${BRUSHLING_BUILD_ASSETS}/UI/${name}.png")
  set(png2x "${BRUSHLING_BUILD_ASSETS}/UI/${name}@2x.png")
  add_custom_command(
    OUTPUT "${png}" "${png2x}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BRUSHLING_BUILD_ASSETS}/UI"
    COMMAND "${RSVG_CONVERT}" "${svg}" -o "${png}"
    COMMAND "${RSVG_CONVERT}" --zoom 2 "${svg}" -o "${png2x}"
    DEPENDS "${svg}"
    COMMENT "Interface sprite ${name}"
    VERBATIM)
  list(APPEND ui_asset_outputs "${png}" "${png2x}")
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
  list(APPEND ui_asset_outputs "${ttf}")
endforeach()
# Apart from the content, so that the interface tests need not wait for the app.
add_custom_target(ui_assets ALL DEPENDS ${ui_asset_outputs})

# CHARACTER:POSE for every preset of the library.
set(icon_specs Fairy:1 Fairy:3 Princess:2 Princess:4 Dancer:4 Dancer:5 Astronaut:1 Astronaut:3)
list(APPEND icon_specs Dinosaur:1 Dinosaur:2 Robot:1 Robot:2)
list(APPEND icon_specs Pirate:2 Pirate:3 Knight:3 Knight:1)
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
add_dependencies(content ui_assets)
