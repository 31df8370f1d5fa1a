#pragma once

#include "platform/window/win32/FileDialog.h"

// Asks where one extracted file goes, with "Save All" to take the chosen folder for every remaining file; in
// its open mode it asks for the disk file that a member is compared with, with "Compare All".
class CExtractFile32Dlg : public CFileDialog
{
public:
    // Starts in the extract folder of the settings; the folder the user ends in becomes the last one.
    CExtractFile32Dlg(const char* fileName, const CString& text, bool openMode, CWnd* parent = nullptr);
    ~CExtractFile32Dlg() override;

    // The dialog was ended by "Save All" or "Compare All".
    bool GetAllFiles() const { return m_allFiles; }

protected:
    void OnInitDone() override;

private:
    void OnAllFiles();
    void OnPaint();

    bool m_allFiles = false;
    bool m_firstPaint = true;
    CString m_text;
    CString m_title;

    DECLARE_MESSAGE_MAP()
};
