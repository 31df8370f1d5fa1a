#pragma once

#include "dialogs/confirm/ConfirmationDialog.h"

class CTessaryFile;

// "Confirm File Delete": the wording fits the file (system, program, read-only or plain). The file stays the
// caller's and must live while the dialog runs.
class CDeleteFileDialog : public CConfirmationDialog
{
public:
    CDeleteFileDialog(CTessaryFile* file, bool singleItem, CWnd* parent = nullptr);

    // The wording the dialog shows for the file.
    static int ChooseWording(const CTessaryFile* file);

protected:
    bool OnInitDialog() override;

private:
    CTessaryFile* m_file;
    bool m_singleItem;
};

// "Confirm Folder Delete", with the folder's own name in the wording.
class CDeleteFolderDialog : public CConfirmationDialog
{
public:
    CDeleteFolderDialog(CTessaryFile* folder, bool singleItem, CWnd* parent = nullptr);

    static int ChooseWording(const CTessaryFile* folder);

protected:
    bool OnInitDialog() override;

private:
    CTessaryFile* m_folder;
    bool m_singleItem;
};

// "Confirm Multiple File Delete": only "&Yes" and "&No".
class CDeleteMultipleDialog : public CConfirmationDialog
{
public:
    explicit CDeleteMultipleDialog(int count, CWnd* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    int m_count;
};

// The picture of a delete: the recycle bin where the file system has one, else the warning sheet.
UINT ChooseDeleteIcon(const CTessaryFile* file);
