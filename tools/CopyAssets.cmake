# Copies the pictures, fonts and sounds another build made (FROM, its build folder) into this
# build's game folder (TO), provided they were made from the art (ART) as it stands: copies
# older than a change to the art would test pictures that no longer exist.
#   cmake -DFROM=<build folder> -DTO=<game folder> -DART=<art folder> -P CopyAssets.cmake
set(stamp ${FROM}/assets.stamp)
if(NOT EXISTS ${stamp})
  message(FATAL_ERROR "${FROM} has no pictures, fonts and sounds made yet: build it first, "
                      "or configure this build with -DAMP_ASSETS_FROM= to make them here")
endif()
file(GLOB_RECURSE art_files LIST_DIRECTORIES false ${ART}/*)
foreach(file IN LISTS art_files)
  if("${file}" IS_NEWER_THAN "${stamp}" AND NOT "${stamp}" IS_NEWER_THAN "${file}")
    message(FATAL_ERROR "${file} changed after ${FROM} made its pictures, fonts and sounds: "
                        "build it again first, or configure this build with -DAMP_ASSETS_FROM= "
                        "to make them here")
  endif()
endforeach()
# Same time stamps are left as they are: a second build copies only what changed.
file(COPY ${FROM}/game/data/ DESTINATION ${TO}/data)
