/*
 * Builds the operations shared by checksum values on the bytes that View gives, and single-byte
 * updates on Update.
 */
#include "framework/checksums/CRCBase.h"

#include "framework/streams/DataBuffer.h"

#include <algorithm>
#include <cstring>

bool CCRCValue::IsEqual(const CCRCValue* other) const
{
    return other && std::ranges::equal(View(), other->View());
}

int CCRCValue::GetBytes(void* buffer, int size) const
{
    // Checked before copying, so a buffer that is too small stays untouched.
    if (size < GetSize())
        return -1;
    std::memcpy(buffer, View().data(), GetSize());
    return GetSize();
}

CDataBuffer CCRCValue::ToDataBuffer() const
{
    return CDataBuffer(View().data(), GetSize());
}

void CCRCBase::UpdateByte(int byte)
{
    const BYTE data = static_cast<BYTE>(byte);
    Update(&data, 1);
}
