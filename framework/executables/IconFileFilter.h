#pragma once

#include "framework/executables/IconImageDecoder.h"
#include "framework/filetypes/FileFilter.h"

#include <vector>

// Icon files (.ICO): a directory, then the images.
class CIconFileFilter : public CFileFilter
{
    DECLARE_DYNCREATE(CIconFileFilter)

public:
    struct iconData
    {
        // As the directory gives them, 256 for 0.
        int width = 0;
        int height = 0;
        IconImageShape shape;
        std::span<const BYTE> image;
        os::IconHandle icon;
    };

    // Refuses a file with an image that lies outside it or does not fit in its own bytes.
    bool Open(const CString& name, std::span<const BYTE> contents) override;
    // Of any type: the images' indexes.
    std::unique_ptr<CResourceIterator> CreateResourceIterator(ResourceId type) override;
    HICON LoadIcon(ResourceId index) override;

    const std::vector<iconData>& GetImages() const { return m_images; }

private:
    std::vector<iconData> m_images;
};

// The indexes of an icon file's images.
class CIconFileIterator : public CResourceIterator
{
public:
    explicit CIconFileIterator(int count) : m_count(count) {}
    bool GetNext(int maximum, ResourceId* indexes, int& count) override;

private:
    int m_count;
    int m_next = 0;
};
