#pragma once

#include "framework/errors/TessaryException.h"

// A size, an offset or a disk number does not fit into its field.
class CZipLimitException : public CTessaryException
{
    DECLARE_DYNAMIC(CZipLimitException)

public:
    bool GetMessageText(CString& text) const override;
};

// The value for a field of the given type. The largest one is ruled out too: it refers to ZIP64's fields.
template <class Field>
Field FitZipField(FileSize value)
{
    if (value >= std::numeric_limits<Field>::max())
        throw new CZipLimitException;
    return static_cast<Field>(value);
}
