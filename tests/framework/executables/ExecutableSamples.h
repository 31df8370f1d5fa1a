#pragma once

#include "platform/os/Icon.h"

#include <optional>
#include <string>
#include <vector>

// Small programs, libraries and icon files, laid out by hand, for the readers' tests and the fuzzer's seeds.

// An ICON resource's image, in 16 colours.
std::string MakeIconDib(const os::IconImage& image);
// An icon file of these images.
std::string MakeIconFile(const std::vector<std::string>& dibs);
// An icon group's directory of these images, numbered from the first id on.
std::string MakeGroupDirectory(const std::vector<std::string>& dibs, int firstId);

struct SampleResource
{
    int type;
    // Without a name, the resource has this number.
    int id;
    std::optional<std::string> name;
    std::string bytes;
};

// A module of 16-bit Windows with these numbered resources.
std::string MakeNEModule(const std::vector<SampleResource>& resources);
// A library of 32-bit Windows whose one section holds these resources.
std::string MakePEModule(const std::vector<SampleResource>& resources);
// A program for MS-DOS whose relocations are at these segments and offsets of its image of this many bytes.
std::string MakeDosProgram(int imageSize, const std::vector<std::pair<int, int>>& relocations);
