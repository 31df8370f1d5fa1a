#pragma once

#include "codecs/deflate/Zip8Filter.h"

// The data of an MSZIP folder: in every block "CK" and a deflate stream of its own, whose matches may reach
// back into the blocks before it.
class CCabMSZipFilter : public CZip8Filter
{
    DECLARE_DYNCREATE(CCabMSZipFilter)

public:
    void Start() override;

protected:
    bool FindNextStream() override;

private:
    void ReadSignature();
};
