/*
 * Opens an icon file, lists its images by index and makes an icon from an image on request. Open
 * checks every directory entry and measures each image up front, so LoadIcon can later decode from
 * the stored views. Those views point into the contents given to Open, which must therefore stay
 * alive as long as icons are loaded.
 */
#include "framework/executables/IconFileFilter.h"

#include "framework/executables/FileBytes.h"

IMPLEMENT_DYNCREATE(CIconFileFilter, CFileFilter)

namespace
{

constexpr int kHeaderSize = 6;
constexpr int kSmallestFile = 8;
constexpr int kEntrySize = 16;
constexpr std::uint16_t kTypeIcon = 1;

} // namespace

bool CIconFileFilter::Open(const CString&, std::span<const BYTE> contents)
{
    const CFileBytes bytes(contents);
    if (!bytes.Holds(0, kSmallestFile) || bytes.U16(0) != 0 || bytes.U16(2) != kTypeIcon)
        return false;
    const std::uint64_t count = bytes.U16(4);
    // A count of 0 passes, and gives a file that opens without images.
    if (!bytes.Holds(kHeaderSize, count * kEntrySize))
        return false;

    for (std::uint64_t i = 0; i < count; ++i)
    {
        const std::uint64_t entry = kHeaderSize + i * kEntrySize;
        const std::uint32_t size = bytes.U32(entry + 8);
        const std::uint32_t offset = bytes.U32(entry + 12);
        if (!bytes.Holds(offset, size))
            return false;
        iconData image;
        // One byte cannot hold 256, so the directory writes it as 0.
        image.width = bytes.U8(entry) ? bytes.U8(entry) : kLargestIconSide;
        image.height = bytes.U8(entry + 1) ? bytes.U8(entry + 1) : kLargestIconSide;
        image.image = bytes.Slice(offset, size);
        // One image that cannot be measured refuses the whole file, so each stored entry has a
        // valid shape.
        const std::optional<IconImageShape> shape = MeasureIconImage(image.image);
        if (!shape)
            return false;
        image.shape = *shape;
        m_images.push_back(std::move(image));
    }
    return true;
}

std::unique_ptr<CResourceIterator> CIconFileFilter::CreateResourceIterator(ResourceId)
{
    return std::make_unique<CIconFileIterator>(static_cast<int>(m_images.size()));
}

HICON CIconFileFilter::LoadIcon(ResourceId index)
{
    if (index >= m_images.size())
        return nullptr;
    iconData& image = m_images[index];
    // Made at the first request and kept in the entry, which goes on owning it; the caller gets
    // the bare handle. A PNG image is not decoded, so its icon stays empty and the result is null.
    if (!image.icon)
    {
        if (const std::optional<os::IconImage> decoded = DecodeIconImage(image.image))
            image.icon = os::MakeIcon(*decoded);
    }
    return image.icon.get();
}

bool CIconFileIterator::GetNext(int maximum, ResourceId* indexes, int& count)
{
    count = 0;
    // Continues where the last call stopped. Five images with a maximum of 2 come as 0 and 1, 2
    // and 3, then 4; the next call returns false with a count of 0.
    while (count < maximum && m_next < m_count)
        indexes[count++] = m_next++;
    return count > 0;
}
