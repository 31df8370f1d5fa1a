#pragma once

#include "bench/Coder.h"

#include <vector>

// One library or tool that does what a codec does.
struct Reference
{
    // From fastest to best. We are compared with the one that comes closest to our size.
    std::vector<Coder> encoders = {};
    Coder decoder = {};
};

// What to compare. A codec gets a line for each direction that both we and a reference have; each reference
// that has that direction is a column of the line.
struct Codec
{
    // The names of the lines; an empty one leaves that line out.
    std::string encoding = {};
    std::string decoding = {};

    Coder ourEncoder = {};
    Coder ourDecoder = {};
    // The first also checks what we encode: its decoder must give the plain data back, or without one, our
    // output must be its encoder's.
    std::vector<Reference> references = {};
};

std::vector<Codec> GetCodecs();
