#pragma once

#include "framework/filters/CompressMethodArray.h"

// Adds the method that keeps data as it is, in both directions, with the archive's checksum if it has one.
void AddStoreMethod(CCompressMethodArray& table, const CString& name, const CMethodCode& code);
