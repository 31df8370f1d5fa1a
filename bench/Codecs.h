#pragma once

#include "bench/Coder.h"

#include <vector>

// What to compare. A codec gets a line for each direction that both we and a reference have.
struct Codec
{
    // The names of the lines; an empty one leaves that line out.
    std::string encoding = {};
    std::string decoding = {};

    Coder ourEncoder = {};
    Coder ourDecoder = {};
    // From fastest to best. We are compared with the one that comes closest to our size.
    std::vector<Coder> referenceEncoders = {};
    // Also checks what we encode. Without one, our output must be the reference encoder's.
    Coder referenceDecoder = {};
};

std::vector<Codec> GetCodecs();
