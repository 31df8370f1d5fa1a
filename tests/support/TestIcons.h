#pragma once

#include "platform/os/Icon.h"

// A square in standard colours that is unlike its mirror images: red with a blue top row, a green right
// column, and a transparent top left pixel.
os::IconImage MakeTestImage(int size = 32);
