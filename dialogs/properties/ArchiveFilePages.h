#pragma once

#include "ui/sheets/NPropertyPage.h"

class CArchiveAccumulator;
class CTessaryFile;

// The main page of an archive entry's properties: what the selection is, and its attributes, which are the
// only fields written back. An attribute box is clear (0), set (1) or mixed (2) across the selection.
class CArchiveFileArchivePage : public CNPropertyPage
{
public:
    explicit CArchiveFileArchivePage(UINT templateId) : CNPropertyPage(templateId) {}
    ~CArchiveFileArchivePage() override;

    void SetAccumulator(CArchiveAccumulator* accumulator) { m_accumulator = accumulator; }
    void SetIcon(HICON icon);
    bool QueryContextHelp(DWORD*) override { return true; }
    void OnOK() override;

    int m_archive = 0;
    int m_hidden = 0;
    int m_system = 0;
    int m_readOnly = 0;
    int m_encrypted = 0;
    CString m_name;
    CString m_modified;
    CString m_created;
    CString m_accessed;
    CString m_location;
    CString m_method;
    CString m_saved;
    CString m_shortName;
    CString m_type;
    CString m_size;
    CString m_compressedSize;
    CString m_contents;
    CString m_savedSize;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CArchiveAccumulator* m_accumulator = nullptr;
    HICON m_icon = nullptr;
};

// The comment of one entry, or of the archive itself, written back on OK.
class CArchiveFileCommentPage : public CNPropertyPage
{
public:
    CArchiveFileCommentPage();

    void SetItem(CTessaryFile* item) { m_item = item; }
    bool QueryContextHelp(DWORD*) override { return true; }
    void OnOK() override;

    CString m_comment;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CTessaryFile* m_item = nullptr;
};
