/*
 * Holds what the pages of the extract wizard share: the open archive, its path and the chosen
 * destination. The pages call in here to open an archive, extract it, show its readme and close it
 * again, while the sheet itself moves between pages. Dialog state is read from the registry when
 * the sheet is set up and written back when it is destroyed.
 */
#include "dialogs/wizard/ArchiveWizard.h"
#include "archive/ArchiverFile.h"
#include "framework/errors/TessaryException.h"
#include "framework/progress/ProgressManager.h"
#include "platform/Exception.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/MessageMap.h"
#include "resources/strings/errors.h"
#include "resources/strings/wizard.h"
#include "resources/windows/wizard_ids.h"
#include "ui/dialogs/DialogSaver.h"

#include <vector>

namespace
{

constexpr const char* kStateSection = "DialogSettings";
constexpr const char* kStateValue = "ExtractWizard";
// Dialog savers tell their dialogs apart by an id; the wizard's is its first page's.
constexpr DWORD kStateId = IDD_WIZARD_HELLO;

// Reads the open command registered for Quick View under HKEY_CLASSES_ROOT. A missing key, a
// failed read or a value that is no string gives an empty result, which ViewReadme takes as no
// viewer.
CString QuickViewCommand()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "QuickView\\shell\\open\\command", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    char value[MAX_PATH * 2] = {};
    // One byte is held back, so the zeroed buffer stays terminated even if the stored string has
    // no ending null.
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    const LONG read = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    char expanded[MAX_PATH * 4] = {};
    if (ExpandEnvironmentStringsA(value, expanded, sizeof expanded) == 0)
        return value;
    return expanded;
}

} // namespace

BEGIN_MESSAGE_MAP(CArchiveWizard, CNPropertySheet)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CArchiveWizard::CArchiveWizard(CWizardHost& host, CWnd* parent, UINT startPage)
    : CNPropertySheet(IDS_WIZARD_CAPTION, parent, startPage), m_host(host), m_archive(host)
{
    // The pages are members and live as long as the sheet. They name their neighbours by template
    // id, so this order does not set the path through the wizard.
    SetWizardMode();
    AddPage(&m_hello);
    AddPage(&m_selectArchive);
    AddPage(&m_selectDestination);
    AddPage(&m_extractComplete);
    AddPage(&m_install);
    AddPage(&m_installRun);
    AddPage(&m_installWait);
}

bool CArchiveWizard::OnInitDialog()
{
    const bool result = CNPropertySheet::OnInitDialog();
    CDialogSaver saver(m_hWnd, kStateId, false);
    saver.ReadFromRegistry(kStateSection, kStateValue);
    return result;
}

void CArchiveWizard::OnDestroy()
{
    // The window still exists during WM_DESTROY, so its state can still be read from the handle.
    CDialogSaver saver(m_hWnd, kStateId, true);
    saver.WriteToRegistry(kStateSection, kStateValue);
    Default();
}

bool CArchiveWizard::OpenArchive(const CString& path)
{
    // Set before opening, so the path changes even when opening fails. The destination page takes
    // the archive's name from it.
    m_archivePath = path;
    // Errors and questions show, but opening needs no progress window.
    const std::unique_ptr<CProgressManager> progress = m_host.CreateQuietProgress(this);
    try
    {
        if (!m_archive.Open(path, progress.get()))
            return false;
        // An archive the wizard opened is one the user will look for again.
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(path);
        return true;
    }
    catch (CTessaryException* exception)
    {
        // A cancelled opening returns false like a failed one, but without a message.
        const CExceptionPtr owner(exception);
        if (!dynamic_cast<CCancelException*>(exception))
            exception->ShowError(IDS_INTERNAL_FAILURE);
        return false;
    }
}

void CArchiveWizard::CloseArchive()
{
    m_archive.Close();
}

bool CArchiveWizard::Extract(const CString& destination, CProgressManager* progress)
{
    // Recorded before extracting, because the completion page shows it through GetDestination.
    m_destination = destination;
    return m_archive.Extract(destination, progress);
}

CString CArchiveWizard::MakeReadmeCopy()
{
    // The cast gives null both for a missing readme and for one that is no CArchiverFile.
    auto* readme = dynamic_cast<CArchiverFile*>(m_archive.GetReadme());
    if (!readme)
        return {};
    CProgressManager quiet;
    try
    {
        const CRefPtr<CTessaryFile> copy = readme->GetTemporaryCopy(true, true, &quiet);
        return copy ? copy->GetPath('\\') : CString();
    }
    catch (CTessaryException* exception)
    {
        exception->Delete();
        return {};
    }
}

CString QuickViewCommandLine(const CString& viewer, const CString& file)
{
    CString line;
    line.Format("%s -v -f:%s", viewer.GetString(), file.GetString());
    return line;
}

void CArchiveWizard::ViewReadme()
{
    // The viewer is looked up first, so no temporary copy is made when there is nothing to show it
    // with.
    const CString viewer = QuickViewCommand();
    if (viewer.IsEmpty())
        return;
    const CString copy = MakeReadmeCopy();
    if (copy.IsEmpty())
        return;
    CString line = QuickViewCommandLine(viewer, copy);
    // CreateProcess takes a writable command line, hence the copy; the extra byte carries the
    // terminating null.
    std::vector<char> buffer(line.GetString(), line.GetString() + line.GetLength() + 1);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    {
        // Closing these handles does not end the viewer; the wizard does not wait for it.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}
