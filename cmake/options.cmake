# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
foreach(language C CXX)
  # Paths inside response files would be hidden from ccache and clang-tidy.
  set(CMAKE_${language}_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
  # Thin archives refer to their objects instead of copying them.
  set(CMAKE_${language}_ARCHIVE_CREATE "<CMAKE_AR> qcsT <TARGET> <OBJECTS>")
  set(CMAKE_${language}_ARCHIVE_FINISH "")
endforeach()

add_compile_definitions(UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0A00)
# Scripts must give the same pixels everywhere: integers wrap, and no multiplication is fused with an addition.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-fwrapv;-ffp-contract=off;-pipe>")
add_link_options(-static)
set(NQ_WARNINGS "$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Werror>")

if(NQ_CHECKED)
  set(NQ_STAGE ${PROJECT_BINARY_DIR}/stage)
  set(NQ_OPTIMISE -O1)
  set(checks -fsanitize=undefined -fsanitize-undefined-trap-on-error -fstack-protector-strong)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${checks};-g1;-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.>")
  add_link_options(-fstack-protector-strong)
else()
  cmake_path(SET NQ_STAGE NORMALIZE ${PROJECT_BINARY_DIR}/../stage)
  set(NQ_OPTIMISE -O2)
  add_link_options(-s)
endif()

# LLD links ten times faster than GNU ld.
add_link_options(-B${CMAKE_CURRENT_LIST_DIR}/linker -fno-use-linker-plugin)

# With these settings, checkouts in different folders share their cache entries.
find_program(NQ_CCACHE ccache)
if(NQ_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${NQ_CCACHE})
endif()

add_custom_command(OUTPUT libfast_math.a
  COMMAND ${CMAKE_DLLTOOL} --input-def ${CMAKE_CURRENT_LIST_DIR}/fast_math.def --output-lib libfast_math.a
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fast_math.def)
add_custom_target(fast_math DEPENDS libfast_math.a)

# DirectDraw, Direct3D and D3DX are absent on purpose: the module loads them when it needs them.
add_library(system_libraries INTERFACE)
add_dependencies(system_libraries fast_math)
target_link_libraries(system_libraries INTERFACE ${PROJECT_BINARY_DIR}/libfast_math.a
  bcrypt comctl32 crypt32 dwmapi dxguid imm32 msimg32 psapi rpcrt4 shlwapi uxtheme version windowscodecs winhttp winmm
  ws2_32)

# The JSON headers lie among the Linux headers, whose folder the cross compiler must never see.
find_path(NQ_JSON_FOLDER json.hpp PATHS /usr/include/nlohmann /usr/local/include/nlohmann NO_DEFAULT_PATH REQUIRED)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/external)
file(CREATE_LINK ${NQ_JSON_FOLDER} ${PROJECT_BINARY_DIR}/external/nlohmann SYMBOLIC)
include_directories(SYSTEM ${PROJECT_BINARY_DIR}/external)
