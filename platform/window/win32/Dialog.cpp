/*
 * Runs dialog boxes from a template, either inside the system's modal loop or as a modeless window
 * in the program's own loop. Both ways create the window through CreateAttached and use the same
 * dialog procedure, which passes WM_INITDIALOG to OnInitDialog to fill the controls. OK reads the
 * controls back and closes only if no value was refused, while Cancel closes without reading.
 * m_modal must be set before creation, since it decides how EndDialog closes the window.
 */
#include "platform/window/win32/Dialog.h"

#include "platform/Exception.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/DataExchange.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

// The system's dialog procedure only starts the dialog: everything else goes through the window procedure.
INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(window));
    if (!dialog)
        return TRUE;
    try
    {
        // True lets the system put the focus on its default control; false means that OnInitDialog
        // has set it.
        return dialog->OnInitDialog();
    }
    catch (...)
    {
        // An exception must not pass through the system's code that called this procedure, so it
        // is handled here.
        if (CWinApp* app = AfxGetApp())
            app->ProcessWndProcException(message);
        return TRUE;
    }
}

void CDialog::InitModalIndirect(const void* dialogTemplate, CWnd* parent)
{
    m_template = dialogTemplate;
    m_parent = parent;
}

const void* CDialog::FindTemplate() const
{
    // A template in memory wins over the resource id.
    if (m_template)
        return m_template;
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    const HRSRC resource = FindResourceA(instance, MAKEINTRESOURCEA(m_templateId), MAKEINTRESOURCEA(5));
    const HGLOBAL loaded = resource ? LoadResource(instance, resource) : nullptr;
    return loaded ? LockResource(loaded) : nullptr;
}

HWND CDialog::ParentWindow() const
{
    if (m_parent)
        return m_parent->m_hWnd;
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : GetActiveWindow();
}

INT_PTR CDialog::DoModal()
{
    const void* dialogTemplate = FindTemplate();
    if (!dialogTemplate)
        return -1;
    // Set before the window exists, because OnInitDialog may already call EndDialog.
    m_modal = true;
    const HWND parent = ParentWindow();
    INT_PTR result = -1;
    // The dialog's whole life passes inside the lambda, as the system call returns only when the
    // dialog has ended. Its result therefore comes out through the captured variable, which stays
    // -1 if the call is never reached.
    CreateAttached([&] {
        result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr),
                                         static_cast<const DLGTEMPLATE*>(dialogTemplate), parent,
                                         &DialogProcedure, 0);
        return m_hWnd;
    });
    m_modal = false;
    return result;
}

bool CDialog::Create(UINT templateId, CWnd* parent)
{
    m_templateId = templateId;
    // A template left from InitModalIndirect would otherwise hide the id in FindTemplate.
    m_template = nullptr;
    m_parent = parent;
    return CreateIndirect(FindTemplate(), parent);
}

bool CDialog::CreateIndirect(const void* dialogTemplate, CWnd* parent)
{
    if (!dialogTemplate)
        return false;
    m_parent = parent;
    m_modal = false;
    const HWND parentWindow = ParentWindow();
    return CreateAttached([&] {
               return CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                                 static_cast<const DLGTEMPLATE*>(dialogTemplate),
                                                 parentWindow, &DialogProcedure, 0);
           }) != nullptr;
}

void CDialog::EndDialog(int result)
{
    // Only ::EndDialog ends the system's modal loop and carries the result to DoModal. A modeless
    // dialog has no loop of its own and is just destroyed.
    if (m_modal)
        ::EndDialog(m_hWnd, result);
    else
        DestroyWindow();
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try
    {
        // Fields exchanged before a refused one keep their new values.
        DoDataExchange(&exchange);
        return true;
    }
    catch (CUserException* exception)
    {
        // The refusal has been shown; the dialog stays with the focus on the field.
        exception->Delete();
        return false;
    }
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

bool CDialog::PreTranslateMessage(MSG* message)
{
    if (CWnd::PreTranslateMessage(message))
        return true;
    // Only keyboard messages go to IsDialogMessageA. When it returns nonzero it has also
    // dispatched the message, so the caller must not do that again.
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST || !m_hWnd)
        return false;
    return IsDialogMessageA(m_hWnd, message) != 0;
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
