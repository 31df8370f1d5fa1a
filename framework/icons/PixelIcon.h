#pragma once

#include "platform/RefPtr.h"
#include "platform/String.h"
#include "platform/os/Icon.h"

// A picture in one or more sizes, such as the icon of a file type, as pixels, so that the engine can hold
// it on every system. The window side makes its drawable icons from it.
class CPixelIcon : public CRefCountedObject
{
public:
    // Its image becomes the only one. The handle stays the caller's.
    void AttachIcon(HICON icon);
    // Adds every size of one of the program's icons. False when there is none.
    bool LoadFromResource(UINT resourceId);
    // Adds every size of an icon group of a program or library.
    bool LoadFromFile(const CString& path, UINT resourceId);

    const std::vector<os::IconImage>& GetImages() const { return m_images; }

private:
    std::vector<os::IconImage> m_images;
};
