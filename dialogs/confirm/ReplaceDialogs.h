#pragma once

#include "dialogs/confirm/ConfirmationDialog.h"

class CTessaryFile;

// "Confirm File Replace": the existing file and the incoming one, each with its size, date and icon. The files
// stay the caller's.
class CReplaceFileDialog : public CConfirmationDialog
{
public:
    CReplaceFileDialog(bool singleItem, CTessaryFile* incoming, CTessaryFile* existing, CWnd* parent = nullptr);

    // The size in its long form and the date with the time to the minute.
    static CString Describe(const CTessaryFile* file);

protected:
    bool OnInitDialog() override;

private:
    bool m_singleItem;
    CTessaryFile* m_incoming;
    CTessaryFile* m_existing;
    CString m_existingText;
    CString m_incomingText;
};

// "Confirm Folder Replace".
class CReplaceFolderDialog : public CConfirmationDialog
{
public:
    explicit CReplaceFolderDialog(CTessaryFile* folder, CWnd* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    CTessaryFile* m_folder;
};
