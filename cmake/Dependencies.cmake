# Third-party code, compiled from the Debian sources that scripts/setup.sh installs.

set(BZIP2_DIR ${PROJECT_SOURCE_DIR}/build/deps/bzip2)
set(BZIP2_SOURCES blocksort.c bzlib.c compress.c crctable.c decompress.c huffman.c randtable.c)
list(TRANSFORM BZIP2_SOURCES PREPEND ${BZIP2_DIR}/)
add_library(bzip2 STATIC EXCLUDE_FROM_ALL ${BZIP2_SOURCES})
target_include_directories(bzip2 SYSTEM PUBLIC ${BZIP2_DIR})

set(GOOGLETEST_DIR /usr/src/googletest/googletest)
add_library(gtest STATIC EXCLUDE_FROM_ALL ${GOOGLETEST_DIR}/src/gtest-all.cc)
target_include_directories(gtest SYSTEM PUBLIC ${GOOGLETEST_DIR}/include PRIVATE ${GOOGLETEST_DIR})
