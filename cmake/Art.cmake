# The application's pictures, fonts and sounds. Every picture is an SVG under assets/art/,
# listed in assets/art/manifest.txt; the vl-atlas tool renders and packs them at build time
# into LZ4-packed pixels (engine::PackedBitmap), the one form the application reads, and the
# results are compiled into the binary. Editing any SVG or the manifest rebuilds.
set(VL_ART_DIR ${PROJECT_SOURCE_DIR}/assets/art)
set(VL_ART_MANIFEST ${VL_ART_DIR}/manifest.txt)

# The art sets its words in Roboto (light, regular, medium and bold), which librsvg finds
# through fontconfig. Without the package it would silently fall back to another face.
foreach(face Light Regular Medium Bold)
  if(NOT EXISTS /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-${face}.ttf)
    message(FATAL_ERROR "Roboto-${face}.ttf is missing: run scripts/install-deps (fonts-roboto-unhinted)")
  endif()
endforeach()

# The tool's logic is a library so the art tests can check the manifest rules and the
# packer directly.
file(GLOB vl_atlas_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/atlas/*.cpp)
list(FILTER vl_atlas_sources EXCLUDE REGEX "/main\\.cpp$")
add_library(vl_atlas_core STATIC ${vl_atlas_sources})
target_include_directories(vl_atlas_core PUBLIC ${PROJECT_SOURCE_DIR}/tools)
target_link_libraries(vl_atlas_core PUBLIC vl_engine
  PRIVATE vl_warnings)
add_executable(vl-atlas ${PROJECT_SOURCE_DIR}/tools/atlas/main.cpp)
target_link_libraries(vl-atlas PRIVATE vl_atlas_core vl_warnings)
set_target_properties(vl-atlas PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

# The art tests are defined later, in tests/; link them to the tool's library once they exist.
function(vl_art_link_tests)
  if(TARGET art_tests)
    target_link_libraries(art_tests PRIVATE vl_atlas_core)
    add_dependencies(art_tests vl-atlas vl_art)
    target_compile_definitions(art_tests PRIVATE VL_ATLAS_TOOL="$<TARGET_FILE:vl-atlas>")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL vl_art_link_tests)

file(GLOB vl_art_svgs CONFIGURE_DEPENDS
  ${VL_ART_DIR}/graphics/*.svg ${VL_ART_DIR}/icons/*.svg
  ${VL_ART_DIR}/bitmaps/*.svg ${VL_ART_DIR}/launch/*.svg)
file(GLOB vl_bitmap_svgs CONFIGURE_DEPENDS ${VL_ART_DIR}/bitmaps/*.svg)
file(GLOB vl_launch_svgs CONFIGURE_DEPENDS ${VL_ART_DIR}/launch/*.svg)

set(vl_atlas_outputs
  ${PROJECT_BINARY_DIR}/atlas/graphics.xml ${PROJECT_BINARY_DIR}/atlas/icons.xml
  ${PROJECT_BINARY_DIR}/atlas/graphics.vlpk ${PROJECT_BINARY_DIR}/atlas/icons.vlpk
  ${PROJECT_BINARY_DIR}/art/graphics-sheet.png ${PROJECT_BINARY_DIR}/art/icons-sheet.png
  ${PROJECT_BINARY_DIR}/art/skins-sheet.png)
set(vl_bitmap_packs)
foreach(svg IN LISTS vl_bitmap_svgs)
  get_filename_component(name ${svg} NAME_WE)
  list(APPEND vl_bitmap_packs ${PROJECT_BINARY_DIR}/bitmaps/${name}.vlpk)
endforeach()
set(vl_launch_packs)
foreach(svg IN LISTS vl_launch_svgs)
  get_filename_component(name ${svg} NAME_WLE)
  list(APPEND vl_launch_packs ${PROJECT_BINARY_DIR}/bin/${name}.vlpk)
endforeach()

# librsvg and fontconfig keep caches for the life of the process; they are not leaks of ours.
add_custom_command(
  OUTPUT ${vl_atlas_outputs} ${vl_bitmap_packs} ${vl_launch_packs}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/tsan.supp
          $<TARGET_FILE:vl-atlas> --manifest ${VL_ART_MANIFEST} --art ${VL_ART_DIR}
          --out ${PROJECT_BINARY_DIR}
  DEPENDS vl-atlas ${VL_ART_MANIFEST} ${vl_art_svgs}
  COMMENT "Rendering and packing the art"
  VERBATIM)
add_custom_target(vl_art DEPENDS ${vl_atlas_outputs} ${vl_bitmap_packs} ${vl_launch_packs})

# Each picture is embedded once, packed (engine::PackedBitmap); the launch images stay
# files beside the program, as a device's launch images are.
foreach(f graphics.xml graphics.vlpk icons.xml icons.vlpk)
  vl_embed_file(NAME "atlas/${f}" PATH ${PROJECT_BINARY_DIR}/atlas/${f} DEPENDS vl_art)
endforeach()
foreach(pack IN LISTS vl_bitmap_packs)
  get_filename_component(file ${pack} NAME)
  vl_embed_file(NAME "bitmaps/${file}" PATH ${pack} DEPENDS vl_art)
endforeach()

# Vector documents drawn at run time (exercise clips, the pain graph), and the sounds.
vl_embed_tree(PREFIX "art/clips/" DIR ${VL_ART_DIR}/clips)
vl_embed_tree(PREFIX "art/drawings/" DIR ${VL_ART_DIR}/drawings)
vl_embed_tree(PREFIX "sounds/" DIR ${PROJECT_SOURCE_DIR}/assets/sounds)

# The typefaces; their licence texts stay in the tree only.
file(GLOB vl_fonts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/fonts/*.ttf ${PROJECT_SOURCE_DIR}/assets/fonts/*.otf)
list(SORT vl_fonts)
foreach(f IN LISTS vl_fonts)
  get_filename_component(file ${f} NAME)
  vl_embed_file(NAME "fonts/${file}" PATH ${f})
endforeach()
