#pragma once

// Scripts rely on these; README.md lists them.
constexpr int kExitSuccess = 0;
constexpr int kExitUsage = 1;
constexpr int kExitNotOpened = 2;
constexpr int kExitFailure = 3;
