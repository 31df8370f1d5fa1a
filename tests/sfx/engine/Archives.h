// Hand-made input for the stub engine.
#pragma once

#include <cstdint>
#include <string>

std::string LittleEndian(std::uint32_t value, int size);
std::uint32_t CrcOf(const std::string& bytes);

// A raw stream from zlib, with its level and strategy.
std::string Deflate(const std::string& bytes, int level = 9, int strategy = 0);

// A local header with its name and data. Change a field to spoil it.
struct Member
{
    Member(std::string memberName, const std::string& contents, int memberMethod = 8);
    operator std::string() const;

    std::string name;
    int method;
    std::string data;
    std::string extra;
    std::uint32_t crc;
    std::uint32_t compressedSize;
    std::uint32_t size;
};

// Stands in for the central directory: the engine reads only its signature.
inline const std::string kDirectory = "PK\1\2";
