#pragma once

#include "platform/String.h"
#include "ui/sheets/NPropertySheet.h"

#include <vector>

// The wizard's Options: its favourite folders, what happens with archives from other folders, and the folder
// below which it proposes to extract. Each page writes its values when the sheet is confirmed.
class CWizardOptionsFolders : public CNPropertyPage
{
public:
    CWizardOptionsFolders();
    bool OnInitDialog() override;
    void OnOK() override;

    // What the picker gave; an empty answer or a folder listed already adds nothing.
    void AddFolder(const CString& folder);
    void RemoveSelectedFolder();
    std::vector<CString> GetFolders() const;

private:
    HWND List() const;
    void UpdateRemoveButton();
    void OnAdd();
    void OnRemove() { RemoveSelectedFolder(); }
    void OnSelectionChange() { UpdateRemoveButton(); }

    DECLARE_MESSAGE_MAP()
};

class CWizardOptionsOtherFolders : public CNPropertyPage
{
public:
    CWizardOptionsOtherFolders();
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnChoice() { SetModified(); }

    DECLARE_MESSAGE_MAP()
};

class CWizardOptionsUnzipFolder : public CNPropertyPage
{
public:
    CWizardOptionsUnzipFolder();
    bool OnInitDialog() override;
    void OnOK() override;

    void SetFolder(const CString& folder);
    CString GetFolder() const;

private:
    void OnBrowse();

    DECLARE_MESSAGE_MAP()
};

class CWizardOptionsPropertySheet : public CNPropertySheet
{
public:
    explicit CWizardOptionsPropertySheet(CWnd* parent = nullptr);

    CWizardOptionsFolders m_folders;
    CWizardOptionsOtherFolders m_otherFolders;
    CWizardOptionsUnzipFolder m_unzipFolder;
};
