#pragma once

#include <span>

// Gives mutated headers their right checksums, as an attacker would. Few would be looked at otherwise.
void RepairHeaderChecksums(std::span<char> archive);
