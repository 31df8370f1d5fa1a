#pragma once

#include "bench/Coder.h"

// Our filters code these formats without their headers; the tools and libbz2 read and write whole files.
Wrapper InCompressFile();
std::string FromCompressFile(std::string_view file);
Wrapper InSZDDFile();
std::string FromSZDDFile(std::string_view file);
Wrapper InBZipFile();
std::string FromBZipFile(std::string_view file);

// libbz2 in this process, on the same headerless data as ours.
Coder Libbz2Compress(int blockSize);
Coder Libbz2Decompress();
