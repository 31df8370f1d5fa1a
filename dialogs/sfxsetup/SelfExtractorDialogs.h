#pragma once

#include "ui/sheets/NPropertyPage.h"

class CArchiverFile;

// The texts and the icon that the stub shows.
class CSelfExtractorDialogs : public CNPropertyPage
{
public:
    CSelfExtractorDialogs();
    ~CSelfExtractorDialogs() override;

    void SetOptions(CArchiverFile* root) { m_root = root; }
    // False when nothing was loaded: the user cancelled, or the file could not be read.
    bool LoadTextFile(int editId);
    // The static keeps the icon, and destroys the one that it had.
    void SetIcon(HICON icon);
    HICON GetIcon() const { return m_icon; }

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    static constexpr int kGreetingEdit = 1006;
    static constexpr int kMainEdit = 1007;
    static constexpr int kHelpEdit = 1008;

    void OnLoadFile(int editId);
    void OnLoadHelp() { OnLoadFile(kHelpEdit); }
    void OnLoadGreeting() { OnLoadFile(kGreetingEdit); }
    void OnLoadMain() { OnLoadFile(kMainEdit); }
    void OnTest(int editId);
    void OnTestHelp() { OnTest(kHelpEdit); }
    void OnTestGreeting() { OnTest(kGreetingEdit); }
    void OnLoadIcon();
    void OnEditIcon();
    void OnChanged() { SetModified(); }

    CArchiverFile* m_root = nullptr;
    // Ours; the static shows it.
    HICON m_icon = nullptr;
    CString m_helpText;
    CString m_greetingText;
    CString m_mainText;

    DECLARE_MESSAGE_MAP()
};
