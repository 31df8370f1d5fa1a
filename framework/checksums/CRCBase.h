#pragma once

#include "platform/Object.h"
#include "platform/String.h"

#include <memory>
#include <span>

class CDataBuffer;

// The result of a checksum calculator, or the checksum that an archive has stored.
class CCRCValue : public CObject
{
public:
    // False for null and for a value of another size.
    bool IsEqual(const CCRCValue* other) const;
    int GetSize() const { return static_cast<int>(View().size()); }
    // Copies the bytes, lowest first, and gives their number; -1 when they do not fit.
    int GetBytes(void* buffer, int size) const;
    CDataBuffer ToDataBuffer() const;

    virtual CString ToString() const = 0;
    virtual std::unique_ptr<CCRCValue> Clone() const = 0;

protected:
    virtual std::span<const std::byte> View() const = 0;
};

// A checksum calculator. How the data are divided among the calls makes no difference.
class CCRCBase : public CObject
{
public:
    virtual void Update(const BYTE* data, int length) = 0;
    virtual void UpdateByte(int byte);
    virtual std::unique_ptr<CCRCValue> CreateValue() const = 0;
};
