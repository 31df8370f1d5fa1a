#pragma once

#include "platform/Object.h"

#include <cstdint>

// A resource's number, or the address of its name, as the filter that gave it understands it.
using ResourceId = std::uintptr_t;

// Lists the resources of one type in a file.
class CResourceIterator : public CObject
{
public:
    // Hands out the next ones, at most the maximum; false when none was left.
    virtual bool GetNext(int /*maximum*/, ResourceId* /*ids*/, int& count)
    {
        count = 0;
        return false;
    }
};
