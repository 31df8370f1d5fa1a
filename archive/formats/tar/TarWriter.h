#pragma once

#include "archive/formats/tar/TarMember.h"
#include "framework/streams/IOStream.h"

void WriteTarPreamble(const TarPreamble& preamble, CIOStream& stream);

// Writes the header, and in front of it the extended headers that the member needs. The data comes next.
void WriteTarMember(const TarMember& member, CIOStream& stream);
