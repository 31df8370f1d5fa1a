#pragma once

#include "dialogs/add/MethodList.h"
#include "platform/window/win32/Dialog.h"

#include <memory>
#include <vector>

class CDocument;

// What the two add dialogs without a file choice share: the action, encryption and the method list of the
// target document's format, which its template gives as an archive type (CArchiveType). Every method they hand
// out comes with a reference of the caller's own.
class CAddOptionsDialog : public CDialog
{
public:
    enum Action
    {
        kAdd = 0,
        kMove = 1,
        kFreshen = 2
    };

    using CDialog::CDialog;

    int GetAction() const { return m_action == kMove || m_action == kFreshen ? m_action : kAdd; }
    CString GetPassword() const { return m_password; }
    bool PasswordsMatch() const { return ::PasswordsMatch(m_password, m_confirmation); }
    CRefPtr<CCompressMethod> GetEncryptionMethod() const;
    CRefPtr<CCompressMethod> GetCompressMethod() const { return m_methodList.GetCompressMethod(); }
    int GetCompressLevel() const { return m_methodList.GetCompressLevel(); }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;
    void FillActions();
    void FillMethods(CDocument* document);

private:
    void OnMethodChange();

    CMethodList m_methodList;
    int m_action = kAdd;
    int m_encrypted = FALSE;
    CString m_password;
    CString m_confirmation;

    DECLARE_MESSAGE_MAP()
};

// The shell's "[addtoarchive(" command: which open archive takes the names, and how.
class CAddToArchiveDlg : public CAddOptionsDialog
{
public:
    // DoModal's answer when there was no document to offer.
    static constexpr INT_PTR kNoDocument = 3;

    explicit CAddToArchiveDlg(CWnd* parent = nullptr);

    // The dialog owns the array from now on. Without one, only the preselected document is offered.
    void SetDocuments(std::unique_ptr<std::vector<CDocument*>> documents, CDocument* preselect);
    CDocument* GetDocument() const { return m_document; }

protected:
    bool OnInitDialog() override;

private:
    void OnDocumentChange();

    std::unique_ptr<std::vector<CDocument*>> m_documents;
    CDocument* m_preselect = nullptr;
    CDocument* m_document = nullptr;

    DECLARE_MESSAGE_MAP()
};

// Files dropped on an archive window: how they are added to its document.
class CDragDropAddDlg : public CAddOptionsDialog
{
public:
    explicit CDragDropAddDlg(CWnd* parent = nullptr);

    void SetDocument(CDocument* document) { m_document = document; }

protected:
    bool OnInitDialog() override;

private:
    CDocument* m_document = nullptr;
};
