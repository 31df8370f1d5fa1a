# Compiler and linker options of the four configurations (see CMakePresets.json).

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
                                  CCACHE_NOHASHDIR=1 ${CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

set(SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)

if(QUORLEN_CONFIG STREQUAL "win32")
    add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-O2>)
    add_compile_definitions(__MINGW_USE_VC2005_COMPAT) # a 64-bit time_t
    add_link_options(-static)
    set(CMAKE_RC_FLAGS "--codepage=65001")
elseif(QUORLEN_CONFIG STREQUAL "native")
    add_compile_options(-O1 -g1 -fno-omit-frame-pointer ${SANITIZERS})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(${SANITIZERS})
elseif(QUORLEN_CONFIG STREQUAL "fuzz")
    add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer ${SANITIZERS} -fsanitize=fuzzer-no-link)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(${SANITIZERS} -fsanitize=fuzzer-no-link)
elseif(QUORLEN_CONFIG STREQUAL "bench")
    add_compile_options(-O2 -g)
else()
    message(FATAL_ERROR "Configure with a preset: cmake --preset win32|native|fuzz|bench")
endif()

# Linked by every target of our own, and by none of the third-party ones.
add_library(project_options INTERFACE)
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(project_options INTERFACE "$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Wshadow;-Werror>")

if(WIN32)
    set(OS_FOLDER win32)
    set(OTHER_OS_FOLDER posix)
else()
    set(OS_FOLDER posix)
    set(OTHER_OS_FOLDER win32)
endif()

# The C++ sources below a folder, less those in folders of the other operating system.
function(collect_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "(^|/)${OTHER_OS_FOLDER}/")
    list(TRANSFORM sources PREPEND ${folder}/)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()
