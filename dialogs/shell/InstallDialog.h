#pragma once

#include "platform/window/win32/Dialog.h"

// Asks how the programs of an archive are installed: the Program Manager group to create, how many icons it
// may hold, whether only programs and read-me files get one, and whether the virus checker runs first.
class CInstallDialog : public CDialog
{
public:
    static constexpr int kMaxGroupName = 40;
    static constexpr int kFewestIcons = 1;
    static constexpr int kMostIcons = 50;

    explicit CInstallDialog(CWnd* parent = nullptr);

    CString m_groupName;
    int m_executablesOnly = TRUE;
    int m_maximumIcons = 20;
    int m_runVirusChecker = FALSE;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
};
