/*
 * Fills the square row by row; the top right corner belongs to the top row, which is tested first.
 */
#include "tests/support/TestIcons.h"

os::IconImage MakeTestImage(int size)
{
    os::IconImage image = {size, size, {}};
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
            image.pixels.push_back({y == 0 ? 0x0000FFu : x == size - 1 ? 0x008000u : 0xFF0000u});
    }
    // Replaces a pixel already there, so the size must be at least 1.
    image.pixels[0] = {.transparent = true};
    return image;
}
