#pragma once

// A place in a list or map; null is the end. It stays valid until its own element is removed.
using POSITION = struct POSITION__*;
