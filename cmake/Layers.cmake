# One static library a layer. A layer's sources see, through their include root, only
# their own folder and the folders of the layers below, so a header of a later layer is
# simply not there: "library/X.cpp" including "viewer/Y.h" stops the build.
#
#   quilmet_layer(<target> [BELOW <the layers right below>...] SOURCES <files...>)
#
# in the layer folder's CMakeLists.txt; sources are relative to that folder. A layer may
# sit in a sub-folder of another (viewer/encoding below viewer): the one above sees it
# through its own folder, the one inside sees none of the folder around it.

set(QUILMET_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)
set(QUILMET_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include-roots)

function(quilmet_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "BELOW;SOURCES")
  file(RELATIVE_PATH folder ${QUILMET_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  set(visible ${folder})
  foreach(below ${layer_BELOW})
    get_property(below_visible TARGET ${below} PROPERTY QUILMET_VISIBLE_FOLDERS)
    list(APPEND visible ${below_visible})
  endforeach()
  list(REMOVE_DUPLICATES visible)

  set(root ${QUILMET_INCLUDE_ROOTS}/${target})
  file(REMOVE_RECURSE ${root})
  foreach(shown ${visible})
    # A folder inside one shown is there through it: a link made for it would land in
    # the source tree.
    set(inside FALSE)
    foreach(outer ${visible})
      string(FIND "${shown}" "${outer}/" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
    if(inside)
      continue()
    endif()
    get_filename_component(parent ${root}/${shown} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${QUILMET_SOURCE_ROOT}/${shown} ${root}/${shown} SYMBOLIC)
  endforeach()

  add_library(${target} STATIC ${layer_SOURCES})
  target_include_directories(${target} PRIVATE ${root})
  foreach(below ${layer_BELOW})
    target_link_libraries(${target} PUBLIC ${below})
  endforeach()
  set_property(TARGET ${target} PROPERTY QUILMET_VISIBLE_FOLDERS ${visible})
  set_property(GLOBAL APPEND PROPERTY QUILMET_LAYERS ${target})
  quilmet_check_headers_alone(${target} ${folder} ${root} "${layer_SOURCES}")
endfunction()

# Each header of the layer compiled on its own, by the default build: a header that
# leans on what its includer happened to include first stops the build.
function(quilmet_check_headers_alone target folder root sources)
  set(checks "")
  foreach(source ${sources})
    if(source MATCHES "\\.h$")
      set(check ${CMAKE_CURRENT_BINARY_DIR}/header-alone/${source}.cpp)
      file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${folder}/${source}\"\n")
      list(APPEND checks ${check})
    endif()
  endforeach()
  add_library(${target}_headers_alone OBJECT ${checks})
  set_target_properties(${target}_headers_alone PROPERTIES AUTOMOC OFF)
  target_include_directories(${target}_headers_alone PRIVATE ${root})
  target_link_libraries(${target}_headers_alone PRIVATE ${target})
endfunction()

# Every source below src/ belongs to a layer: a file left out of the lists would
# otherwise go unbuilt, or show up only as a missing symbol.
function(quilmet_check_layer_lists)
  file(GLOB_RECURSE on_disk CONFIGURE_DEPENDS
    ${QUILMET_SOURCE_ROOT}/*.cpp ${QUILMET_SOURCE_ROOT}/*.h)
  list(REMOVE_ITEM on_disk ${QUILMET_SOURCE_ROOT}/main.cpp)
  get_property(layers GLOBAL PROPERTY QUILMET_LAYERS)
  foreach(target ${layers})
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      list(REMOVE_ITEM on_disk ${dir}/${source})
    endforeach()
  endforeach()
  if(on_disk)
    list(JOIN on_disk "\n  " unlisted)
    message(FATAL_ERROR "Sources in no layer's list (add them to the folder's CMakeLists.txt):\n  ${unlisted}")
  endif()
endfunction()
