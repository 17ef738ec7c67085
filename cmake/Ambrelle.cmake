# ambrelle_add_library(NAME [LINKS deps...]): one static library of every .cpp in the
# calling folder. The link line names the only libraries the folder may use.
function(ambrelle_add_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  set_property(GLOBAL APPEND PROPERTY AMBRELLE_LIBRARIES ${name})
endfunction()

function(ambrelle_add_existing_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Every library of the tree, for tests, benchmarks and fuzz harnesses.
function(ambrelle_all_libraries out)
  get_property(libs GLOBAL PROPERTY AMBRELLE_LIBRARIES)
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
