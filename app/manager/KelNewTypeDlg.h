#pragma once

#include "platform/window/win32/Dialog.h"

#include <vector>

class CArcDocTemplate;

// Asks for the type of a new archive among those that can be made, starting at the one chosen last time.
class CKelNewTypeDlg : public CDialog
{
public:
    CKelNewTypeDlg(std::vector<CArcDocTemplate*> templates, CWnd* parent = nullptr);

    // Null until OK.
    CArcDocTemplate* GetChosenTemplate() const { return m_chosen; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnListDoubleClick();

private:
    std::vector<CArcDocTemplate*> m_templates;
    CArcDocTemplate* m_chosen = nullptr;

    DECLARE_MESSAGE_MAP()
};
