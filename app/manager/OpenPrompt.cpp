// The document manager's Open dialog: the filters of the document types, "All Formats" and "All Files".

#include "app/manager/KelDocManager.h"

#include "app/templates/ArcDocTemplate.h"
#include "framework/settings/Configuration.h"
#include "framework/settings/DirectoryController.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/FileDialog.h"
#include "resources/strings/documents.h"
#include "resources/strings/frames.h"

#include <cstring>

namespace
{

constexpr int kFileBufferLength = 5000;
constexpr const char* kAllFormatsPattern =
    "*.arc;*.arj;*.boo;*.f;*.hqx;*.z;*.gz;*.lha;*.lzh;*.mme;*.01;*.sit;*.tar;*.txt;*.uu;*.uue;*.xx;*.xxe;*.zip;*.zoo";

} // namespace

CString CKelDocManager::AppendTemplateFilter(CString filter, const CArcDocTemplate* docTemplate)
{
    const CString name = docTemplate->GetDocString(CDocTemplate::filterName);
    if (name.IsEmpty() || docTemplate->GetDocString(CDocTemplate::filterExt).IsEmpty())
        return filter;
    CString patterns;
    for (CDocTypeIterator pieces = docTemplate->CreateExtensionIterator(); pieces.Next();)
        patterns += (patterns.IsEmpty() ? "*" : ";*") + pieces.GetExtension();
    return filter + name + "|" + patterns + "|";
}

// For a single type the list is that type and All Files; otherwise the types that ask to be shown
// come first, then All Formats. The closing "||" ends the list, so nothing may be appended after
// it.
CString CKelDocManager::BuildOpenFilter(const CArcDocTemplate* only) const
{
    CString filter;
    if (only)
        filter = AppendTemplateFilter(filter, only);
    else
    {
        for (CDocTemplate* docTemplate : m_templates)
        {
            const auto* archiveTemplate = dynamic_cast<const CArcDocTemplate*>(docTemplate);
            if (archiveTemplate && archiveTemplate->ShowInOpenFilter())
                filter = AppendTemplateFilter(filter, archiveTemplate);
        }
        filter += LoadResourceString(IDS_ALL_FORMATS) + "|" + kAllFormatsPattern + "|";
    }
    return filter + LoadResourceString(IDS_ALL_FILES_FILTER) + "|*.*||";
}

// With several files chosen the dialog gives their folder, then their names.
std::vector<CString> CKelDocManager::PromptOpenFile(UINT titleId, DWORD flags, const CArcDocTemplate* only)
{
    const CString filter = BuildOpenFilter(only);
    const CString title = LoadResourceString(titleId);
    CWinApp* app = AfxGetApp();
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | flags, filter,
                       app ? app->m_pMainWnd : nullptr);
    // The dialog writes into this buffer and reads the title through a bare pointer, so names and
    // title must both live until DoModal has returned.
    std::vector<char> names(kFileBufferLength);
    dialog.m_ofn.lpstrFile = names.data();
    dialog.m_ofn.nMaxFile = kFileBufferLength;
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.nFilterIndex = static_cast<DWORD>(CConfiguration::GetFilter());

    CConfiguration* configuration = GetConfiguration();
    CDirectoryController* folders = configuration ? configuration->GetOpenDirectoryController() : nullptr;
    if (folders)
        folders->ChangeToDirectory();
    const bool chosen = dialog.DoModal() == IDOK;
    if (folders)
        folders->RememberCurrentDirectory();
    // The folder and the filter choice are kept even when the user cancels; only the file names
    // depend on OK.
    CConfiguration::SetFilter(static_cast<int>(dialog.m_ofn.nFilterIndex));
    if (!chosen)
        return {};

    std::vector<CString> parts;
    // Names are separated by one zero and ended by two. C:\in, a.zip and b.zip become three parts;
    // a single choice is one part, already a full path, and is returned as it is.
    for (const char* part = names.data(); *part; part += std::strlen(part) + 1)
        parts.emplace_back(part);
    if (parts.size() <= 1)
        return parts;
    std::vector<CString> paths;
    const CString folder = parts.front() + (parts.front().Right(1) == "\\" ? "" : "\\");
    for (size_t index = 1; index < parts.size(); ++index)
        paths.push_back(folder + parts[index]);
    return paths;
}
