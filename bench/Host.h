#pragma once

#include <cstddef>

// What the benchmark asks of the system it runs on.

// User and system seconds of this process and of the children that it has waited for.
double GetProcessorSeconds();
// Bytes of the heap in use, or at least a figure that grows and shrinks with them.
std::size_t GetHeapInUse();
// Whether the Linux tools that serve as references can be started. Under Wine they cannot.
bool CanRunTools();
// Tells this process from others that run at the same time.
unsigned long GetProcessNumber();
