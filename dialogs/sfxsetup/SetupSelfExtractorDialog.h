#pragma once

#include "dialogs/sfxsetup/SelfExtractorDialogs.h"
#include "dialogs/sfxsetup/SelfExtractorGeneral.h"
#include "ui/sheets/NPropertySheet.h"

class CArchiverFile;

// Sets up the self-extractor that is written in front of the archive when it is saved. The options of the
// archive's root entry change only on OK.
class CSetupSelfExtractorDialog : public CNPropertySheet
{
public:
    explicit CSetupSelfExtractorDialog(CWnd* parent = nullptr);

    // Before DoModal.
    void SetOptions(CArchiverFile* root);
    void SetSpanning() { m_spanning = true; }
    bool IsSpanning() const { return m_spanning; }

    // The stubs that cannot read further parts are refused here too, whichever page is shown.
    void OnOK() override;

    CSelfExtractorGeneral& GetGeneralPage() { return m_general; }
    CSelfExtractorDialogs& GetDialogsPage() { return m_dialogs; }

private:
    CSelfExtractorGeneral m_general;
    CSelfExtractorDialogs m_dialogs;
    CArchiverFile* m_root = nullptr;
    bool m_spanning = false;
};
