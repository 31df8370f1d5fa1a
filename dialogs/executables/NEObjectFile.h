#pragma once

#include "framework/streams/IOStream.h"

// Modules of 16-bit Windows ("New Executables").
class CNEObjectFile
{
public:
    // Writes a library whose only content is the icon, in 16 colours. Of a monochrome icon it has no image.
    static void WriteIconResource(HICON icon, CIOStream& stream);
};
