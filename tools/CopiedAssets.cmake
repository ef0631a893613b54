# The pictures, fonts and sounds copied from another build of this checkout (AMP_ASSETS_FROM,
# its build folder) instead of made again: the sanitizer build of scripts/test takes them from
# the plain build made just before, and is spared making them again with its slower tools.
add_custom_target(game_assets ALL
  COMMAND ${CMAKE_COMMAND} -DFROM=${AMP_ASSETS_FROM} -DTO=${AMP_GAME_DIR} -DART=${CMAKE_SOURCE_DIR}/art
          -P ${CMAKE_CURRENT_SOURCE_DIR}/CopyAssets.cmake
  COMMENT "Copying the pictures, fonts and sounds made in ${AMP_ASSETS_FROM}" VERBATIM)
add_dependencies(game_data game_assets)
