# Pictures, sounds and map files, generated from the authored sources in
# content/ by the tools in tools/, then packed into the executable (pictures,
# sounds) or written to the Data folder beside it (maps).

set(ART_OUT ${GEN}/art)
set(AUDIO_OUT ${GEN}/audio)
set(RES_OUT ${GEN}/resources)
set(RESOURCE_INPUTS "")
set(RESOURCE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/respack/respack.py)

if(EXISTS ${CMAKE_SOURCE_DIR}/tools/artgen/artgen.py)
  file(GLOB_RECURSE ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/art/* ${CMAKE_SOURCE_DIR}/tools/artgen/*.py
     ${CMAKE_SOURCE_DIR}/content/scenes/table.txt)
  add_custom_command(
    OUTPUT ${ART_OUT}/stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ART_OUT}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/artgen/artgen.py --out ${ART_OUT}
    COMMAND ${CMAKE_COMMAND} -E touch ${ART_OUT}/stamp
    DEPENDS ${ART_SOURCES}
    COMMENT "Painting the pictures")
  list(APPEND RESOURCE_INPUTS ${ART_OUT})
  list(APPEND RESOURCE_DEPENDS ${ART_OUT}/stamp)
endif()

if(EXISTS ${CMAKE_SOURCE_DIR}/tools/synth/CMakeLists.txt)
  add_subdirectory(tools/synth)
  file(GLOB_RECURSE AUDIO_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/music/* ${CMAKE_SOURCE_DIR}/content/sfx/*)
  add_custom_command(
    OUTPUT ${AUDIO_OUT}/stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${AUDIO_OUT}
    COMMAND synth --out ${AUDIO_OUT} --music ${CMAKE_SOURCE_DIR}/content/music --sfx ${CMAKE_SOURCE_DIR}/content/sfx
    COMMAND ${CMAKE_COMMAND} -E touch ${AUDIO_OUT}/stamp
    DEPENDS synth ${AUDIO_SOURCES}
    COMMENT "Synthesizing the music and effects")
  list(APPEND RESOURCE_INPUTS ${AUDIO_OUT})
  list(APPEND RESOURCE_DEPENDS ${AUDIO_OUT}/stamp)
endif()

add_custom_command(
  OUTPUT ${RES_OUT}/resource_index.cpp ${RES_OUT}/resource_blob.S ${RES_OUT}/resources.bin
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/respack/respack.py ${RES_OUT} ${RESOURCE_INPUTS}
  DEPENDS ${RESOURCE_DEPENDS}
  COMMENT "Packing the embedded resources")
set_source_files_properties(${RES_OUT}/resource_blob.S PROPERTIES OBJECT_DEPENDS ${RES_OUT}/resources.bin)

# Objects of their own (tamberlo_resources), so that only they wait for the
# generators of the pictures and sounds.
set(TAMBERLO_RESOURCE_SOURCES ${RES_OUT}/resource_index.cpp ${RES_OUT}/resource_blob.S)
set(TAMBERLO_GENERATED_SOURCES "")

# Map files go to Data/ beside the executable.
set(DATA_OUT ${CMAKE_BINARY_DIR}/Data)
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/mapc/mapc.py)
  file(GLOB_RECURSE MAP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/maps/* ${CMAKE_SOURCE_DIR}/tools/mapc/*.py)
  add_custom_command(
    OUTPUT ${DATA_OUT}/stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/mapc/mapc.py ${CMAKE_SOURCE_DIR}/content/maps ${DATA_OUT}
    COMMAND ${CMAKE_COMMAND} -E touch ${DATA_OUT}/stamp
    DEPENDS ${MAP_SOURCES}
    COMMENT "Compiling the maps")
else()
  add_custom_command(
    OUTPUT ${DATA_OUT}/stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}
    COMMAND ${CMAKE_COMMAND} -E touch ${DATA_OUT}/stamp)
endif()
add_custom_target(game_data ALL DEPENDS ${DATA_OUT}/stamp)

# The world tables (places, treasure, people): authored in content/world/,
# compiled into the program. A map row without its source in content/maps/
# stops the generation, an unknown treasure item the compile; map_names.h
# lets code name a place by its text and be checked when it is compiled.
set(WORLD_OUT ${GEN}/world)
file(GLOB WORLD_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/world/* ${CMAKE_SOURCE_DIR}/content/maps/*.txt)
add_custom_command(
  OUTPUT ${WORLD_OUT}/map_table.cpp ${WORLD_OUT}/treasure_tables.cpp ${WORLD_OUT}/people_sets.cpp
         ${WORLD_OUT}/map_names.h
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/textgen/worldgen.py --out ${WORLD_OUT}
  DEPENDS ${WORLD_SOURCES} ${CMAKE_SOURCE_DIR}/tools/textgen/worldgen.py ${CMAKE_SOURCE_DIR}/tools/textgen/gencli.py
  COMMENT "Compiling the world tables")
list(APPEND TAMBERLO_GENERATED_SOURCES ${WORLD_OUT}/map_table.cpp ${WORLD_OUT}/treasure_tables.cpp
     ${WORLD_OUT}/people_sets.cpp ${WORLD_OUT}/map_names.h)
# map_names.h is included by game and test sources alike: a target of its own
# that both wait for.
add_custom_target(world_tables DEPENDS ${WORLD_OUT}/map_names.h)

# Dialogue text: authored in content/dialogue/, compiled into the program.
file(GLOB DIALOGUE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/dialogue/*)
add_custom_command(
  OUTPUT ${GEN}/dialogue_blocks.cpp
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/textgen/dialoguegen.py ${CMAKE_SOURCE_DIR}/content/dialogue
          ${GEN}/dialogue_blocks.cpp
  DEPENDS ${DIALOGUE_SOURCES} ${CMAKE_SOURCE_DIR}/tools/textgen/dialoguegen.py
          ${CMAKE_SOURCE_DIR}/tools/textgen/gencli.py
  COMMENT "Compiling the dialogue")
list(APPEND TAMBERLO_GENERATED_SOURCES ${GEN}/dialogue_blocks.cpp)

# Event-picture scene scripts and their picture table: authored in
# content/scenes/, compiled into the program.
file(GLOB SCENE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/scenes/*)
add_custom_command(
  OUTPUT ${GEN}/scene_scripts.cpp
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/textgen/scenegen.py ${CMAKE_SOURCE_DIR}/content/scenes
          ${GEN}/scene_scripts.cpp
  DEPENDS ${SCENE_SOURCES} ${CMAKE_SOURCE_DIR}/tools/textgen/scenegen.py
          ${CMAKE_SOURCE_DIR}/tools/textgen/gencli.py
  COMMENT "Compiling the scene scripts")
list(APPEND TAMBERLO_GENERATED_SOURCES ${GEN}/scene_scripts.cpp)
