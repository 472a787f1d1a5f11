# Box2D from the sources that scripts/fetch-box2d.sh unpacked (with the
# engine's linear slop); built the same way for both targets.
set(BOX2D_DIR ${PROJECT_SOURCE_DIR}/build/box2d)
if(NOT EXISTS ${BOX2D_DIR}/.ready)
  message(FATAL_ERROR "Box2D sources are missing: run scripts/setup.sh (or make test)")
endif()
file(GLOB_RECURSE BOX2D_SOURCES CONFIGURE_DEPENDS ${BOX2D_DIR}/src/*.cpp)
# Its allocation and logging hooks are the engine's own.
list(FILTER BOX2D_SOURCES EXCLUDE REGEX "/common/b2_settings.cpp$")
add_library(box2d STATIC ${BOX2D_SOURCES} ${PROJECT_SOURCE_DIR}/engine/core/world/box2d_settings.cpp)
target_include_directories(box2d SYSTEM PUBLIC ${BOX2D_DIR}/include PRIVATE ${BOX2D_DIR}/src)
target_include_directories(box2d PRIVATE ${PROJECT_SOURCE_DIR}/engine)
target_compile_options(box2d PRIVATE -w)
lab_compile_in_batches(box2d ${LAB_UNITY_BATCH_SIZE})
