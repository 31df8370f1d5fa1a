// The document manager's keys under HKEY_CLASSES_ROOT: the program's file types with the shell's DDE open
// command, the extensions, and the shell extension's handlers.

#include "app/manager/KelDocManager.h"

#include "app/templates/ArcDocTemplate.h"
#include "framework/registry/Registry.h"
#include "platform/os/Registry.h"
#include "platform/os/win32/Win32.h"
#include "resources/strings/frames.h"

namespace
{

constexpr DWORD kOpenIsSafe = 0x00010000;
constexpr const char* kUntouchedExtension = ".txt";

const char* const kShellHandlerKeys[] = {
    "*\\shellex\\ContextMenuHandlers\\Quorlen",       "Directory\\shellex\\ContextMenuHandlers\\Quorlen",
    "Directory\\shellex\\DragDropHandlers\\Quorlen", "Drive\\shellex\\DragDropHandlers\\Quorlen",
    "Folder\\shellex\\ContextMenuHandlers\\Quorlen",  "Folder\\shellex\\DragDropHandlers\\Quorlen"};

bool WriteDefault(const CString& key, const CString& text)
{
    return CRegistry::WriteKeyCString(os::kClassesRoot, key, "", text) == 0;
}

CString ReadDefault(const CString& key)
{
    CString text;
    if (CRegistry::ReadKeyString(os::kClassesRoot, key, "", text) != 0)
        text.Empty();
    return text;
}

// Deletes the key with everything below it.
void DeleteTree(const CString& key)
{
    CRegistry::DeleteEntryIfUnchanged(os::kClassesRoot, key, "", "");
}

CString ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    CString folder(path);
    return folder.Left(folder.ReverseFind('\\'));
}

std::vector<CArcDocTemplate*> TypedTemplates(const std::list<CDocTemplate*>& templates)
{
    std::vector<CArcDocTemplate*> typed;
    for (CDocTemplate* docTemplate : templates)
    {
        auto* archiveTemplate = dynamic_cast<CArcDocTemplate*>(docTemplate);
        if (archiveTemplate && !archiveTemplate->GetDocString(CDocTemplate::regFileTypeId).IsEmpty())
            typed.push_back(archiveTemplate);
    }
    return typed;
}

} // namespace

CString GetShortProgramPath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    char shortPath[MAX_PATH] = {};
    const DWORD length = GetShortPathNameA(path, shortPath, sizeof shortPath);
    return length && length < sizeof shortPath ? CString(shortPath) : CString(path);
}

void CKelDocManager::RegisterTypeKeys(CArcDocTemplate* docTemplate, const CString& programPath, bool openIsSafe)
{
    const CString id = docTemplate->GetDocString(CDocTemplate::regFileTypeId);
    CString name = docTemplate->GetDocString(CDocTemplate::regFileTypeName);
    if (name.IsEmpty())
        name = id;
    if (!WriteDefault(id, name))
        return;
    const DWORD editFlags = openIsSafe ? kOpenIsSafe : 0;
    const CDataBuffer flags(&editFlags, sizeof editFlags);
    CRegistry::WriteKeyBinary(os::kClassesRoot, id, "EditFlags", flags);
    if (docTemplate->GetDocString(CDocTemplate::windowTitle).IsEmpty())
    {
        const CString dde = FormatText("%s\\shell\\open\\%s", id.GetString(), "ddeexec");
        if (!WriteDefault(dde, "[open(\"%1\")]") || !WriteDefault(dde + "\\Application", "QUORLEN") ||
            !WriteDefault(dde + "\\topic", "system"))
            return;
    }
    if (!WriteDefault(FormatText("%s\\shell\\open\\%s", id.GetString(), "command"), programPath + " \"%1\""))
        return;
    WriteDefault(FormatText("%s\\DefaultIcon", id.GetString()),
                 FormatText("%s,%li", programPath.GetString(), -static_cast<long>(docTemplate->GetResourceID())));
}

void CKelDocManager::RegisterDocumentTypeKeys(bool openIsSafe)
{
    const CString programPath = GetShortProgramPath();
    for (CArcDocTemplate* docTemplate : TypedTemplates(m_templates))
        RegisterTypeKeys(docTemplate, programPath, openIsSafe);
}

void CKelDocManager::RegisterFileTypes(bool registering, bool openIsSafe)
{
    const CString programPath = GetShortProgramPath();
    for (CArcDocTemplate* docTemplate : TypedTemplates(m_templates))
    {
        const CString id = docTemplate->GetDocString(CDocTemplate::regFileTypeId);
        if (registering)
            RegisterTypeKeys(docTemplate, programPath, openIsSafe);
        else
            DeleteTree(id);
        for (CDocTypeIterator pieces = docTemplate->CreateExtensionIterator(); pieces.Next();)
        {
            const CString& extension = pieces.GetExtension();
            if (extension == kUntouchedExtension)
                continue;
            if (registering)
                WriteDefault(extension, id);
            else if (ReadDefault(extension) == id)
                DeleteTree(extension);
        }
    }
}

void CKelDocManager::RegisterShellHandlers(bool, bool registering)
{
    const CString classId = LoadResourceString(IDS_SHELL_EXTENSION_CLASS);
    const CString library = ProgramFolder() + "\\" + LoadResourceString(IDS_SHELL_EXTENSION_LIBRARY);
    const CString classKey = "CLSID\\" + classId;
    if (!registering)
    {
        for (CArcDocTemplate* docTemplate : TypedTemplates(m_templates))
            DeleteTree(docTemplate->GetDocString(CDocTemplate::regFileTypeId) + "\\shellex");
        if (ReadDefault(classKey) == "Quorlen")
            DeleteTree(classKey);
        for (const char* key : kShellHandlerKeys)
        {
            if (ReadDefault(key) == classId)
                DeleteTree(key);
        }
        return;
    }
    for (CArcDocTemplate* docTemplate : TypedTemplates(m_templates))
        WriteDefault(docTemplate->GetDocString(CDocTemplate::regFileTypeId) + "\\shellex\\DropHandler", classId);
    WriteDefault(classKey, "Quorlen");
    WriteDefault(classKey + "\\InProcServer32", library);
    CRegistry::WriteKeyString(os::kClassesRoot, classKey + "\\InProcServer32", "ThreadingModel", "Apartment");
    for (const char* key : kShellHandlerKeys)
        WriteDefault(key, classId);
}
