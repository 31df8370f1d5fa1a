#pragma once

#include "ui/icons/Icon.h"

#include <vector>

// The sizes of a CTessaryIcon as they were when the iterator was made.
class CTessaryIconSizeIterator : public CIconSizeIterator
{
public:
    struct sizeInfo
    {
        int cx = 0;
        int cy = 0;
        int bitsPerPixel = 0;
    };

    void Append(const sizeInfo& size) { m_sizes.push_back(size); }

    bool Next() override;
    SIZE GetSize() const override;
    int GetDepth() const override;

private:
    std::vector<sizeInfo> m_sizes;
    int m_current = -1;
};
