#pragma once

#include "platform/String.h"

// While it lives, the program's registry key is an empty one that no other test program sees. Every test
// program runs inside one; a test that changes settings makes another.
class CTestRegistry
{
public:
    CTestRegistry();
    CTestRegistry(const CTestRegistry&) = delete;
    CTestRegistry& operator=(const CTestRegistry&) = delete;
    ~CTestRegistry();

private:
    CString m_product;
    const CTestRegistry* m_outer;
};
