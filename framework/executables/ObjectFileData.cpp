#include "framework/executables/ObjectFileData.h"

IMPLEMENT_DYNCREATE(CObjectFileData, CObject)

namespace
{

// The section header's bits of the kinds and attributes, and the alignment in bits 20 to 23.
constexpr std::uint32_t kCodeBit = 0x20;
constexpr std::uint32_t kInitialisedDataBit = 0x40;
constexpr std::uint32_t kUninitialisedDataBit = 0x80;
constexpr int kAlignmentShift = 20;
constexpr std::uint32_t kAlignmentMask = 0xF;

struct AttributeBit
{
    std::uint32_t attribute;
    std::uint32_t characteristic;
};

constexpr AttributeBit kAttributeBits[] = {
    {CObjectSectionX::kDiscardable, 0x02000000}, {CObjectSectionX::kNotCached, 0x04000000},
    {CObjectSectionX::kNotPaged, 0x08000000},    {CObjectSectionX::kShared, 0x10000000},
    {CObjectSectionX::kExecutable, 0x20000000},  {CObjectSectionX::kReadable, 0x40000000},
    {CObjectSectionX::kWritable, 0x80000000},
};

} // namespace

CDataBuffer CResourceData::GetDataToWrite() const
{
    CDataBuffer data = m_data;
    if (m_change && m_change->offset >= 0 && m_change->offset + 2 <= data.GetLength())
    {
        const BYTE word[] = {static_cast<BYTE>(m_change->value), static_cast<BYTE>(m_change->value >> 8)};
        data.WriteAt(m_change->offset, word, sizeof word);
    }
    return data;
}

CObjectSectionX CObjectSectionX::FromCharacteristics(std::uint32_t characteristics)
{
    CObjectSectionX section;
    if (characteristics & kCodeBit)
        section.m_kind |= kCode;
    if (characteristics & kInitialisedDataBit)
        section.m_kind |= kInitialisedData;
    if (characteristics & kUninitialisedDataBit)
        section.m_kind |= kUninitialisedData;
    for (const AttributeBit& bit : kAttributeBits)
    {
        if (characteristics & bit.characteristic)
            section.m_attributes |= bit.attribute;
    }
    // 1 stands for 1 byte, 2 for 2 bytes, and so on to 14 for 8192 bytes.
    const std::uint32_t alignment = characteristics >> kAlignmentShift & kAlignmentMask;
    section.m_alignment = alignment == 0 || alignment > 14 ? 0 : 1u << (alignment - 1);
    return section;
}

std::uint32_t CObjectSectionX::GetCharacteristics() const
{
    std::uint32_t characteristics = 0;
    if (m_kind & kCode)
        characteristics |= kCodeBit;
    if (m_kind & kInitialisedData)
        characteristics |= kInitialisedDataBit;
    if (m_kind & kUninitialisedData)
        characteristics |= kUninitialisedDataBit;
    for (const AttributeBit& bit : kAttributeBits)
    {
        if (m_attributes & bit.attribute)
            characteristics |= bit.characteristic;
    }
    if (m_alignment != 0 && std::has_single_bit(m_alignment) && m_alignment <= 8192)
        characteristics |= static_cast<std::uint32_t>(std::countr_zero(m_alignment) + 1) << kAlignmentShift;
    return characteristics;
}

bool CResourceIteratorX::Fits(const CResourceData& resource) const
{
    const ResourceKey& type = resource.GetType();
    return !type.isText && type.number < 32 && (m_mask >> type.number & 1);
}

const CResourceData* CResourceIteratorX::Next()
{
    while (m_next < m_data.m_resources.size())
    {
        const CResourceData& resource = m_data.m_resources[m_next++];
        if (Fits(resource))
            return &resource;
    }
    return nullptr;
}

bool CResourceIteratorX::GetNext(int maximum, ResourceId* ids, int& count)
{
    count = 0;
    while (count < maximum)
    {
        const CResourceData* resource = Next();
        if (!resource)
            break;
        ids[count++] = static_cast<ResourceId>(resource - m_data.m_resources.data());
    }
    return count > 0;
}
