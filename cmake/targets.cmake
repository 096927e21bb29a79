# The kinds of target that the project is made of. Each takes its sources from a folder, so a new file needs no edit
# here, and a folder without sources gives no binary.

# nq_precompile(NAME HEADER...): a precompiled header for other targets to share, built with NAME's options.
function(nq_precompile name)
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_precompile_headers(${name} PRIVATE ${ARGN})

  # GCC never writes the same precompiled header twice, so ccache is given a checksum of what goes into it instead.
  set(win32_header ${PROJECT_SOURCE_DIR}/include/nq/win32.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${win32_header})
  file(SHA256 ${win32_header} win32_hash)
  file(CONFIGURE OUTPUT CMakeFiles/${name}.dir/cmake_pch.hxx.gch.sum CONTENT "${ARGN} ${win32_hash}\n")
endfunction()

set(NQ_COMMON_HEADERS <nq/win32.h> <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional> <map> <memory>
    <mutex> <optional> <span> <string> <string_view> <unordered_map> <utility> <vector>)
set(NQ_PRECOMPILED precompiled)
nq_precompile(precompiled ${NQ_COMMON_HEADERS})
target_include_directories(precompiled PRIVATE include)
target_compile_options(precompiled PRIVATE ${NQ_OPTIMISE})
# GCC crashes on a header that was precompiled at another level of optimisation.
nq_precompile(precompiled_hot ${NQ_COMMON_HEADERS})
target_include_directories(precompiled_hot PRIVATE include)
target_compile_options(precompiled_hot PRIVATE -O2)

# Gives a target the project's options, and those of the folder that declares it (NQ_OPTIMISE, NQ_PRECOMPILED).
function(nq_configure name)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${NQ_WARNINGS} $<$<COMPILE_LANGUAGE:C,CXX>:${NQ_OPTIMISE}>)
  # The precompiled headers are C++ ones; a program in C goes without.
  get_target_property(sources ${name} SOURCES)
  if(sources MATCHES "\\.cpp(;|$)")
    target_precompile_headers(${name} REUSE_FROM ${NQ_PRECOMPILED})
  endif()
  set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
endfunction()

# nq_library(NAME FOLDERS folder... [USES library...] [HOT]): a static library of all sources below the folders but
# main.cpp. HOT marks code that runs per pixel or per vertex, which is fully optimised in the checked build too.
function(nq_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg HOT "" "FOLDERS;USES")
  list(TRANSFORM arg_FOLDERS APPEND /*.cpp)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_FOLDERS})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_USES})
    return()
  endif()
  if(arg_HOT)
    set(NQ_OPTIMISE -O2)
    set(NQ_PRECOMPILED precompiled_hot)
  endif()
  add_library(${name} STATIC ${sources})
  nq_configure(${name})
  target_link_libraries(${name} INTERFACE ${arg_USES})
endfunction()

# nq_binary(FILE SOURCES source... [USES library...] [IN folder]): a DLL or an executable, as the extension
# of FILE says, built into the installation folder unless another is named. The target is FILE without its extension.
# An executable starts at wmain.
function(nq_binary file)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" IN "SOURCES;USES")
  if(NOT arg_SOURCES MATCHES "\\.(c|cpp)(;|$)")
    return()
  endif()
  if(NOT arg_IN)
    set(arg_IN ${NQ_STAGE})
  endif()
  cmake_path(GET file STEM name)
  if(file MATCHES "\\.dll$")
    add_library(${name} MODULE ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${arg_IN})
  else()
    add_executable(${name} ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${arg_IN})
    target_link_options(${name} PRIVATE -municode)
  endif()
  nq_configure(${name})
  target_include_directories(${name} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${PROJECT_SOURCE_DIR}>)
  target_link_libraries(${name} PRIVATE ${arg_USES} system_libraries $<TARGET_NAME_IF_EXISTS:checked_heap>)
endfunction()

# nq_depends(NAME TARGET...): builds those of the targets that exist along with NAME.
function(nq_depends name)
  foreach(dependency IN LISTS ARGN)
    if(TARGET ${name} AND TARGET ${dependency})
      add_dependencies(${name} ${dependency})
    endif()
  endforeach()
endfunction()
