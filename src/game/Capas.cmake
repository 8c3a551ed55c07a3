# Writes capas/Capas.h in the build tree from assets/project/layers.json: one constant per named layer
# (its number and its mask bit), so a misspelt layer in the game's code does not compile. The header is
# written again whenever the project's layer file changes.
set(NOCHE_LAYERS_FILE "${NOCHE_ASSETS_DIR}/project/layers.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${NOCHE_LAYERS_FILE}")
file(READ "${NOCHE_LAYERS_FILE}" _capas_json)
string(JSON _capas_count LENGTH "${_capas_json}" layers)
set(_indices "")
set(_mascaras "")
set(_nombres "")
math(EXPR _capas_last "${_capas_count} - 1")
foreach(i RANGE ${_capas_last})
  string(JSON _nombre GET "${_capas_json}" layers ${i})
  string(APPEND _nombres "    \"${_nombre}\",\n")
  if(_nombre STREQUAL "")
    continue()
  endif()
  # "Ignore Raycast" becomes IgnoreRaycast.
  string(REGEX REPLACE "[^A-Za-z0-9_]" "" _id "${_nombre}")
  string(APPEND _indices "inline constexpr int ${_id} = ${i};\n")
  string(APPEND _mascaras "inline constexpr std::uint32_t ${_id} = 1u << ${i};\n")
endforeach()
set(_capas_header "#pragma once
// Written by the build from assets/project/layers.json; do not edit.
#include <array>
#include <cstdint>
#include <string_view>

namespace noche {
// Layer numbers, for objects' layers.
namespace capa {
${_indices}}  // namespace capa
// Mask bits, for queries: capa::Estatico is layer 6, mascara::Estatico is its bit.
namespace mascara {
${_mascaras}}  // namespace mascara
// The names as the file lists them, by layer number.
inline constexpr std::array<std::string_view, ${_capas_count}> kNombresDeCapas{
${_nombres}};
}  // namespace noche
")
set(NOCHE_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
# Only a changed text is written, so an unrelated reconfigure rebuilds nothing.
file(CONFIGURE OUTPUT "${NOCHE_GENERATED_DIR}/capas/Capas.h" CONTENT "${_capas_header}")
