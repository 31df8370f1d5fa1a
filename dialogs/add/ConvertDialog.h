#pragma once

#include "dialogs/add/MethodList.h"
#include "platform/window/win32/Dialog.h"
#include "ui/controls/DocTemplateListBox.h"

class CDocManager;
class CDocTemplate;

// Convert: the archive type an archive is written as, with its method and level and whether to encrypt. The
// methods follow the chosen type unless the caller fixes a table.
class CConvertDialog : public CDialog
{
public:
    // DoModal's answer when no type could be offered.
    static constexpr INT_PTR kNoType = 3;

    explicit CConvertDialog(CCompressMethodArray* fixedMethods = nullptr, CWnd* parent = nullptr);

    // The caller's templates, of which the dialog offers those for new documents; the methods are those of the
    // chosen template's archive type (CArchiveType).
    void SetTemplateList(const CDocManager* manager) { m_manager = manager; }

    CDocTemplate* GetTemplate() const { return m_template; }
    CString GetPassword() const { return m_password; }
    bool PasswordsMatch() const { return ::PasswordsMatch(m_password, m_confirmation); }
    CRefPtr<CCompressMethod> GetCompressMethod() const { return m_methodList.GetCompressMethod(); }
    int GetCompressLevel() const { return m_methodList.GetCompressLevel(); }
    CRefPtr<CCompressMethod> GetEncryptionMethod() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;

private:
    void OnTypeChange();
    void OnMethodChange();
    // The selected type, with "NewSelection" stored; none when nothing is selected.
    void TakeSelectedType();
    void FillMethods();

    const CDocManager* m_manager = nullptr;
    CDocTemplate* m_template = nullptr;
    CCompressMethodArray* m_fixedMethods;
    CMethodList m_methodList;
    CDocTemplateListBox m_types;
    int m_encrypted = FALSE;
    CString m_password;
    CString m_confirmation;

    DECLARE_MESSAGE_MAP()
};
