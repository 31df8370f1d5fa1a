#pragma once

#include "platform/window/win32/Dialog.h"

#include <vector>

class CTessaryFile;

// Asks how the selected entries are shown: in the built-in viewer, in the program associated with their type,
// in Quick View, or in a program the user names. The choice and the program are remembered for next time.
class CSelectViewerDialog : public CDialog
{
public:
    enum Choice
    {
        kBuiltIn = 0,
        kAssociated = 1,
        kQuickView = 2,
        kProgram = 3,
        // What the caller reads and the settings hold for the named program.
        kNamedProgram = 4
    };

    explicit CSelectViewerDialog(CWnd* parent = nullptr);

    // The entries stay the caller's; the first one names the dialog and its type the associated program.
    void SetEntries(std::vector<CTessaryFile*> entries) { m_entries = std::move(entries); }

    // After OK: kBuiltIn, kAssociated, kQuickView or kNamedProgram.
    int GetChoice() const { return m_choice; }
    const CString& GetProgram() const { return m_program; }

    // The program that opens files of the extension (with its dot), empty when there is none.
    static CString GetAssociatedProgram(const CString& extension);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;

private:
    void OnBrowse();

    std::vector<CTessaryFile*> m_entries;
    int m_choice = kBuiltIn;
    CString m_program;

    DECLARE_MESSAGE_MAP()
};
