/*
 * Fills an icon's list of images from a handle, the program's resources or another file.
 */
#include "framework/icons/PixelIcon.h"

void CPixelIcon::AttachIcon(HICON icon)
{
    // Cleared first, so a handle that can't be read leaves the icon empty.
    m_images.clear();
    if (std::optional<os::IconImage> image = os::ReadIcon(icon))
        m_images.push_back(std::move(*image));
}

bool CPixelIcon::LoadFromResource(UINT resourceId)
{
    const std::vector<os::IconImage> images = os::LoadIconImages(resourceId);
    m_images.insert(m_images.end(), images.begin(), images.end());
    // Tells whether this load found images, not whether the icon has some from before.
    return !images.empty();
}

bool CPixelIcon::LoadFromFile(const CString& path, UINT resourceId)
{
    const std::vector<os::IconImage> images = os::LoadFileIconImages(path, resourceId);
    m_images.insert(m_images.end(), images.begin(), images.end());
    return !images.empty();
}
