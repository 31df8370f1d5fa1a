#pragma once

#include <string>

// Test data that is the same in every run and in every build.

// Does not compress.
std::string RandomBytes(std::size_t size, unsigned seed = 1);
// Lines of English words that end with LF.
std::string TextLikeBytes(std::size_t size, unsigned seed = 1);
// Long runs of one byte and of short patterns.
std::string RepetitiveBytes(std::size_t size);

// Unlike all the above, different at each call and in each process.
std::string MakeUniqueName();

// The Unix path of a file in the repository.
std::string SourcePath(const std::string& relative);
