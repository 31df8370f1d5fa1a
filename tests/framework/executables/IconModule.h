/*
 * Turns a test image into an icon and returns the bytes of the module that CNEObjectFile writes
 * around it.
 */
#pragma once

#include "framework/executables/NEObjectFile.h"
#include "framework/streams/DataBuffer.h"
#include "tests/support/TestIcons.h"

inline std::string MakeIconModule(const os::IconImage& image)
{
    CDataBuffer module;
    CNEObjectFile::WriteIconResource(os::MakeIcon(image).get(), *module.OpenStream(kModeWrite));
    return {module.GetSpan().begin(), module.GetSpan().end()};
}
