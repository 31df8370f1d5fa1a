/*
 * Fills a list box with the document types it was given and hands back the one picked. Setup and
 * double-click both lead to OnOK, which uses the list index to pick a template, so the list and
 * m_templates must keep the same order. The picked index also goes to the configuration and
 * preselects a row next time.
 */
#include "app/manager/KelNewTypeDlg.h"

#include "app/templates/ArcDocTemplate.h"
#include "framework/settings/Configuration.h"
#include "resources/windows/frames_ids.h"

BEGIN_MESSAGE_MAP(CKelNewTypeDlg, CDialog)
ON_CONTROL(LBN_DBLCLK, IDC_NEW_TYPE_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

namespace
{

// The answer of a dialog that had nothing to offer.
constexpr int kNothingChosen = 3;

} // namespace

CKelNewTypeDlg::CKelNewTypeDlg(std::vector<CArcDocTemplate*> templates, CWnd* parent)
    : CDialog(IDD_NEW_TYPE, parent), m_templates(std::move(templates))
{
}

bool CKelNewTypeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND list = ::GetDlgItem(m_hWnd, IDC_NEW_TYPE_LIST);
    for (const CArcDocTemplate* docTemplate : m_templates)
        ::SendMessageA(list, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(docTemplate->GetDocString(CDocTemplate::fileNewName).GetString()));
    if (m_templates.empty())
    {
        EndDialog(kNothingChosen);
        return true;
    }
    // With one type there is nothing to ask. The row is selected first because OnOK reads the
    // selection back from the list.
    if (m_templates.size() == 1)
    {
        ::SendMessageA(list, LB_SETCURSEL, 0, 0);
        OnOK();
        return true;
    }
    // The stored index may belong to a longer list: a stored 4 with three templates falls back to
    // row 0.
    int selection = CConfiguration::GetNewSelection();
    if (selection < 0 || selection >= static_cast<int>(m_templates.size()))
        selection = 0;
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selection), 0);
    return true;
}

void CKelNewTypeDlg::OnOK()
{
    const auto selection =
        static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_NEW_TYPE_LIST, LB_GETCURSEL, 0, 0));
    if (selection < 0 || selection >= static_cast<int>(m_templates.size()))
        return;
    CConfiguration::SetNewSelection(selection);
    m_chosen = m_templates[static_cast<size_t>(selection)];
    CDialog::OnOK();
}

void CKelNewTypeDlg::OnListDoubleClick()
{
    OnOK();
}
