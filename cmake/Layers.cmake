# One static library a layer. A layer's sources see, through their include root, only
# their own folder and the folders of the layers below, so a header of a later layer is
# simply not there: "library/X.cpp" including "viewer/Y.h" stops the build.
#
#   quilmet_layer(<target> [BELOW <the layers right below>...] SOURCES <files...>)
#
# in the layer folder's CMakeLists.txt; sources are relative to that folder. A layer's
# folder is never inside another's.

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
  set_property(TARGET ${target} PROPERTY QUILMET_INCLUDE_ROOT ${root})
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

# A part of a layer built as a module of its own, which the layer loads when it is first
# needed (what it links would otherwise be loaded and linked by every start). Its
# sources see the layer's include root; the layer finds it at the path
# $<TARGET_FILE:<target>>.
#
#   quilmet_module(<target> OF <layer> SOURCES <files...>)
function(quilmet_module target)
  cmake_parse_arguments(PARSE_ARGV 1 module "" "OF" "SOURCES")
  add_library(${target} MODULE ${module_SOURCES})
  get_target_property(root ${module_OF} QUILMET_INCLUDE_ROOT)
  target_include_directories(${target} PRIVATE ${root})
  add_dependencies(${module_OF} ${target})
  set_property(GLOBAL APPEND PROPERTY QUILMET_LAYERS ${target})
endfunction()

# Every source below src/ belongs to a layer or to a layer's module: a file left out of the lists would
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

# The headers a layer without a screen must not reach (the layers above, Qt's widgets):
# a ctest entry a header compiles a file that includes it as the layer's own sources
# would, and passes only when the compiler finds no such header there.
function(quilmet_refuse_includes target)
  get_target_property(root ${target} QUILMET_INCLUDE_ROOT)
  foreach(header ${ARGN})
    string(MAKE_C_IDENTIFIER "${header}" id)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/refused/${id}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    set(check ${target}_refuses_${id})
    add_library(${check} OBJECT EXCLUDE_FROM_ALL ${source})
    set_target_properties(${check} PROPERTIES AUTOMOC OFF)
    target_include_directories(${check} PRIVATE ${root})
    target_link_libraries(${check} PRIVATE ${target})
    set(entry LayerRefusesInclude.${target}.${id})
    add_test(NAME ${entry} COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${check})
    # One build of the tree at a time.
    set_tests_properties(${entry} PROPERTIES
      PASS_REGULAR_EXPRESSION "${header}: No such file or directory"
      RESOURCE_LOCK quilmet_build_tree
      LABELS layers)
  endforeach()
endfunction()
