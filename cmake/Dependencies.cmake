# Third-party code, compiled from the Debian sources that scripts/setup.sh installs.

set(BZIP2_DIR ${PROJECT_SOURCE_DIR}/build/deps/bzip2)
set(BZIP2_SOURCES blocksort.c bzlib.c compress.c crctable.c decompress.c huffman.c randtable.c)
list(TRANSFORM BZIP2_SOURCES PREPEND ${BZIP2_DIR}/)
add_library(bzip2 STATIC EXCLUDE_FROM_ALL ${BZIP2_SOURCES})
target_include_directories(bzip2 SYSTEM PUBLIC ${BZIP2_DIR})

# For the 32-bit benchmark; the Linux one links Debian's library.
set(LIBDEFLATE_DIR ${PROJECT_SOURCE_DIR}/build/deps/libdeflate)
set(LIBDEFLATE_SOURCES deflate_compress.c deflate_decompress.c utils.c x86/cpu_features.c)
list(TRANSFORM LIBDEFLATE_SOURCES PREPEND ${LIBDEFLATE_DIR}/lib/)
add_library(libdeflate STATIC EXCLUDE_FROM_ALL ${LIBDEFLATE_SOURCES})
target_include_directories(libdeflate SYSTEM PUBLIC ${LIBDEFLATE_DIR})

set(GOOGLETEST_DIR /usr/src/googletest/googletest)
add_library(gtest STATIC EXCLUDE_FROM_ALL ${GOOGLETEST_DIR}/src/gtest-all.cc)
target_include_directories(gtest SYSTEM PUBLIC ${GOOGLETEST_DIR}/include PRIVATE ${GOOGLETEST_DIR})
