#pragma once

#include "platform/window/win32/FileDialog.h"

#include <vector>

// Asks the user to open part N of a multi-part archive.
class CFindChunk : public CFileDialog
{
public:
    static constexpr int kFileBufferSize = 4096;

    CFindChunk(const char* proposedName, int part, CWnd* parent = nullptr);

    CString GetChosenPath() const { return m_fileBuffer.data(); }

protected:
    void OnInitDone() override;

private:
    void OnPaint();

    CString m_filter;
    CString m_title;
    std::vector<char> m_fileBuffer;
    int m_part;
    bool m_firstPaint = true;

    DECLARE_MESSAGE_MAP()
};
