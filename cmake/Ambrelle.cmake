# Stops configuring when a folder below dir holds sources but no CMakeLists.txt of its own.
function(ambrelle_check_flat_room dir)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${dir}/*/*.cpp ${dir}/*/*.c)
  foreach(source ${nested})
    get_filename_component(folder ${source} DIRECTORY)
    set(owned FALSE)
    while(NOT folder STREQUAL dir)
      if(EXISTS ${folder}/CMakeLists.txt)
        set(owned TRUE)
        break()
      endif()
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
    if(NOT owned)
      file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
      message(FATAL_ERROR "${shown} is in a subfolder of a room that is no library of its own: "
        "rooms are flat (move it up) or the subfolder gets its own CMakeLists.txt")
    endif()
  endforeach()
endfunction()

# ambrelle_add_library(NAME [LINKS deps...] [EXCLUDE files...]): one static library of every
# .cpp in the calling folder. The link line names the only libraries the folder may use and is
# private: a user of the library reaches only what it names itself (the linker still gets the
# dependencies of a static library). A folder without sources yet is an empty interface library.
# Rooms are flat: a subfolder with sources must be a library of its own (its own CMakeLists.txt),
# else configuring stops rather than leaving its sources out of every build.
function(ambrelle_add_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  ambrelle_check_flat_room(${CMAKE_CURRENT_SOURCE_DIR})
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  else()
    # Nothing to link yet: the link line takes effect with the folder's first source.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# ambrelle_included_libraries(OUT FILE...): the libraries whose headers the files include
# ("engine/core/rson/..." gives engine_core_rson, "game/objects/..." game_objects,
# "tools/content/..." content_writers), following the headers each file includes from beside
# it or from bench/, fuzz/ and tests/, one level deep. Benchmarks and fuzz harnesses link only
# these.
function(ambrelle_included_libraries out)
  set(libs)
  set(files ${ARGN})
  foreach(file ${ARGN})
    get_filename_component(dir ${file} DIRECTORY)
    file(STRINGS ${file} local REGEX "^#include \"((bench|fuzz|tests)/[a-z_/]+|[a-z_]+)\\.h\"")
    foreach(line ${local})
      string(REGEX REPLACE "^#include \"([a-z_/]+\\.h)\".*" "\\1" header "${line}")
      if(EXISTS ${dir}/${header})
        list(APPEND files ${dir}/${header})
      elseif(EXISTS ${PROJECT_SOURCE_DIR}/${header})
        list(APPEND files ${PROJECT_SOURCE_DIR}/${header})
      endif()
    endforeach()
  endforeach()
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^#include \"(engine|game|platform|tools)/")
    foreach(line ${lines})
      if(line MATCHES "^#include \"engine/core/([a-z]+)/")
        list(APPEND libs engine_core_${CMAKE_MATCH_1})
      elseif(line MATCHES "^#include \"(engine|game)/([a-z]+)/")
        list(APPEND libs ${CMAKE_MATCH_1}_${CMAKE_MATCH_2})
      elseif(line MATCHES "^#include \"platform/net/")
        list(APPEND libs platform_net)
      elseif(line MATCHES "^#include \"platform/")
        list(APPEND libs platform)
      elseif(line MATCHES "^#include \"tools/content/")
        list(APPEND libs content_writers)
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES libs)
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
