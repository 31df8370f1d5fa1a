#pragma once

#include "platform/window/win32/Dialog.h"

struct VersionStrings
{
    CString productName;
    CString version;
    CString legalNotice;
};

// "About Quorlen": the program's picture, with its name, version and legal notice from its own version
// resource, and the maker's address, which opens in the browser when clicked.
class CAboutDialog : public CDialog
{
public:
    explicit CAboutDialog(CWnd* parent = nullptr);

    // "Unavailable" three times when the program file has no version resource.
    static VersionStrings GetVersionStrings(const CString& programPath);
    static VersionStrings GetVersionStrings();

protected:
    bool OnInitDialog() override;

private:
    LRESULT OnColorStatic(WPARAM dc, LPARAM control);
    void OnLinkClicked();
    LRESULT OnSetCursor(WPARAM window, LPARAM);

    DECLARE_MESSAGE_MAP()
};
