# Most of the time a source takes to compile goes to the same headers (the
# standard library, nlohmann-json, Box2D, GoogleTest) and to instantiating
# the same templates from them. So the big targets compile their sources in
# batches (unity builds: one translation unit of several sources) over a
# precompiled header of those libraries.
#
# -DLAB_UNITY_BUILD=OFF compiles every source on its own, and
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON drops the precompiled headers:
# together they check that each file includes what it uses.
# A source that cannot share a unit with its neighbours (a helper of the same
# name in an anonymous namespace, a static function, a macro) is marked with
# lab_compile_alone().
option(LAB_UNITY_BUILD "Compile the big targets' sources in batches" ON)
set(LAB_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unit in the engine library's batches")
set(LAB_TEST_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per unit in the test programs' batches")

set(LAB_STANDARD_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <functional> <limits> <map> <memory> <numbers> <optional> <set> <span>
  <string> <string_view> <unordered_map> <utility> <vector>)

# lab_compile_in_batches(TARGET BATCH_SIZE)
function(lab_compile_in_batches target batch_size)
  if(LAB_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch_size})
  endif()
endfunction()

# lab_compile_alone(SOURCE...): sources kept out of the batches (called in
# the folder that defines their target).
function(lab_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# lab_precompile_headers(TARGET HEADER...): the standard headers and HEADERs,
# compiled once with the target's own flags.
function(lab_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${LAB_STANDARD_HEADERS} ${ARGN})
endfunction()
