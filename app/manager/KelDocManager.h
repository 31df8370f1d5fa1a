#pragma once

#include "archive/Archiver.h"
#include "platform/os/win32/Win32.h"
#include "platform/window/win32/DocManager.h"

#include <map>
#include <vector>

class CArcDocTemplate;
class CProgressManager;
class CTessaryFile;

// The document types and the way a file becomes an open document: by its content, not its name, with an
// archive that is open already brought to the front instead of opened twice. It also writes the program's
// file types into the registry and answers the shell's DDE commands to open and print.
class CKelDocManager : public CDocManager
{
public:
    // What the content of a file says.
    struct TemplateMatch
    {
        CArcDocTemplate* docTemplate = nullptr;
        // The document that has the file open already, or null.
        CDocument* openDocument = nullptr;
        // Where the archive begins in the file.
        FileSize offset = 0;
    };

    // Null when it could not be opened; the reason has been shown.
    CDocument* OpenDocumentFile(const char* path) override;
    virtual CDocument* OpenDocumentFile(const CString& name, bool makeVisible, CProgressManager* progress);
    // Without `forced` a file whose extension no type claims is not read.
    TemplateMatch FindTemplateForFile(const CString& fullPath, bool forced, CTessaryFile* file,
                                      CProgressManager* progress);
    CArcDocTemplate* FindTemplateByExtension(const CString& extension) const;
    // Extensions without their dot, in lower case; a later template takes an extension from an earlier one.
    void BuildExtensionMap();

    // The file-type keys of every type under HKEY_CLASSES_ROOT, with the extensions' keys as well; without
    // `registering` they are deleted where they are still ours. ".txt" is never touched.
    virtual void RegisterFileTypes(bool registering, bool openIsSafe);
    // The file-type keys without the extensions', as every start writes them.
    void RegisterDocumentTypeKeys(bool openIsSafe);
    void RegisterShellHandlers(bool ignored, bool registering);

    // "[open(", "[print(" and "[printto(": false for any other text, or one that is incomplete.
    virtual bool ProcessDDECommand(const CString& command);

    // The chosen files with their paths; none when the dialog was cancelled.
    std::vector<CString> PromptOpenFile(UINT titleId, DWORD flags, const CArcDocTemplate* only);
    // Pairs of name and patterns, each ended by '|', and a last '|'.
    CString BuildOpenFilter(const CArcDocTemplate* only) const;

    CDocument* NewDocument(bool addFilesOnNew);
    CDocument* NewDocumentOfType(CArcDocTemplate* docTemplate, bool addFilesOnNew);
    // The one type when there is only one; null when there is none.
    CArcDocTemplate* PromptNewDocumentType();
    // The types that File New offers, in registration order.
    std::vector<CArcDocTemplate*> GetCreatableTemplates() const;
    CArcDocTemplate* FindTemplateByCommandIndex(int index) const;

    void RedrawAllViews();
    std::vector<CDocument*> GetOpenDocuments() const;
    const CString& GetLastOpenedPath() const { return m_lastOpenedPath; }

    // The class library's menu commands are the application's here.
    void OnFileNew() override {}

private:
    static CString AppendTemplateFilter(CString filter, const CArcDocTemplate* docTemplate);
    bool OpenForDde(const CString& name);
    // On the named printer, or the default one when the name is empty.
    bool PrintForDde(const CString& name, const CString& printer);
    void RegisterTypeKeys(CArcDocTemplate* docTemplate, const CString& programPath, bool openIsSafe);

    std::map<CString, CArcDocTemplate*> m_extensionMap;
    CString m_lastOpenedPath;
};

// The path of the program file in its short form, as the shell's commands name it.
CString GetShortProgramPath();
