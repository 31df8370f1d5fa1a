// The document types of the windows, one for each archive format, in the order in which the program offers them.

#include "app/QuorlenApplication.h"

#include "app/documents/ArchiverDocument.h"
#include "app/documents/EditDocument.h"
#include "app/frames/ArchiveFrame.h"
#include "app/manager/KelDocManager.h"
#include "app/templates/ArcDocTemplate.h"
#include "app/views/DirectoryView.h"
#include "archive/formats/arj/ArjArchiver.h"
#include "archive/formats/binhex/BinHexArchiver.h"
#include "archive/formats/btoa/BToAArchiver.h"
#include "archive/formats/compress/CompressArchiver.h"
#include "archive/formats/freeze/FreezeArchiver.h"
#include "archive/formats/gzip/GZipArchiver.h"
#include "archive/formats/lzh/LharcArchiver.h"
#include "archive/formats/mail/IMailArchiver.h"
#include "archive/formats/mscompress/MSCompressArchiver.h"
#include "archive/formats/pak/QuakePackArchiver.h"
#include "archive/formats/rar/RarArchiver.h"
#include "archive/formats/stuffit/StuffitArchiver.h"
#include "archive/formats/tar/TarArchiver.h"
#include "archive/formats/uu/UUEncodeArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "archive/formats/zoo/ZooArchiver.h"
#include "platform/window/win32/EditView.h"
#include "platform/window/win32/MDIChildWnd.h"
#include "resources/strings/commands.h"
#include "resources/strings/frames.h"
#include "ui/commands/ButtonRender.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandRegistry.h"
#include "resources/windows/frames_ids.h"

#include <algorithm>
#include <string>

namespace
{

// Well above the archive types' indexes, which end at 26, so the text type's command id cannot
// equal one of theirs.
constexpr int kTextCommandIndex = 300;

// What one archive type needs for its template. The command index must differ from row to row,
// since the type is found again by it when a File New command arrives; the indexes need not follow
// the order of the rows.
struct ArchiveTemplateRow
{
    UINT resourceId;
    const CRuntimeClass* archiverClass;
    // Gives the type's File New command its id.
    int commandIndex;
    // True unless a row says otherwise, as those for RAR and StuffIt do.
    bool canCreateNew = true;
};

// clang-format off
const ArchiveTemplateRow kArchiveTemplates[] = {
    {IDR_ARJ_TYPE,        RUNTIME_CLASS(CArjArchiver),        2},
    {IDR_BINHEX_TYPE,     RUNTIME_CLASS(CBinHexArchiver),     3},
    {IDR_BTOA_TYPE,       RUNTIME_CLASS(CBToAArchiver),       4},
    {IDR_COMPRESS_TYPE,   RUNTIME_CLASS(CCompressArchiver),   8},
    {IDR_FREEZE_TYPE,     RUNTIME_CLASS(CFreezeArchiver),     9},
    {IDR_GZIP_TYPE,       RUNTIME_CLASS(CGZipArchiver),       10},
    {IDR_LHARC_TYPE,      RUNTIME_CLASS(CLharcArchiver),      11},
    {IDR_MIME_TYPE,       RUNTIME_CLASS(CIMailArchiver),      13},
    {IDR_MSCOMPRESS_TYPE, RUNTIME_CLASS(CMSCompressArchiver), 14},
    {IDR_QUAKEPACK_TYPE,  RUNTIME_CLASS(CQuakePackArchiver),  17},
    // Read only: there is nothing to make a new one with.
    {IDR_RAR_TYPE,        RUNTIME_CLASS(CRarArchiver),        18, false},
    {IDR_STUFFIT_TYPE,    RUNTIME_CLASS(CStuffitArchiver),    20, false},
    {IDR_TAR_TYPE,        RUNTIME_CLASS(CTarArchiver),        21},
    {IDR_UUENCODE_TYPE,   RUNTIME_CLASS(CUUEncodeArchiver),   22},
    {IDR_XXENCODE_TYPE,   RUNTIME_CLASS(CXXEncodeArchiver),   24},
    {IDR_ZIP_TYPE,        RUNTIME_CLASS(CZipArchiver),        0},
    {IDR_ZOO_TYPE,        RUNTIME_CLASS(CZooArchiver),        26},
};
// clang-format on

} // namespace

// Text first: the extension map gives ".txt" to it. The preferences' sample window brings its own type.
void CQuorlenApplication::AddDocumentTemplates()
{
    // Kept in a member because CreateTextWindow opens its windows through this template. It has no
    // archiver class, and unlike the archive types it gets no registered File New command.
    m_textTemplate = new CArcDocTemplate(IDR_TEXT_TYPE, RUNTIME_CLASS(CEditDocument), RUNTIME_CLASS(CMDIChildWnd),
                                         RUNTIME_CLASS(CEditView), nullptr, kTextCommandIndex);
    m_textTemplate->SetCanIdentify(false);
    m_textTemplate->SetShowInOpenFilter(false);
    GetKelDocManager()->AddDocTemplate(m_textTemplate);
    for (const ArchiveTemplateRow& row : kArchiveTemplates)
    {
        // The rows share the same document, frame and view classes and differ in their resources,
        // archiver and index. The order of the table is the order in which the manager receives
        // them.
        CArcDocTemplate* docTemplate =
            AddArchiveTemplate(row.resourceId, RUNTIME_CLASS(CArchiverDocument), RUNTIME_CLASS(CArchiveFrame),
                               RUNTIME_CLASS(CDirectoryView), row.archiverClass, row.commandIndex);
        // Set after the template has been added and its command registered, so a type that cannot
        // be created still has an entry in the registry.
        docTemplate->SetCanCreateNew(row.canCreateNew);
    }
}

// Creates a template, hands it to the document manager and registers a command for making a new
// document of the type. The returned pointer lets the caller set the template up further.
CArcDocTemplate* CQuorlenApplication::AddArchiveTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                                                         const CRuntimeClass* frameClass,
                                                         const CRuntimeClass* viewClass,
                                                         const CRuntimeClass* archiverClass, int index)
{
    auto* docTemplate = new CArcDocTemplate(resourceId, documentClass, frameClass, viewClass, archiverClass, index);
    GetKelDocManager()->AddDocTemplate(docTemplate);
    // For the customisation, under the id that the File New submenu gives the type too.
    if (CCommandInfo* command =
            RegisterCommand(NewTypeCommand(docTemplate), IDS_CATEGORY_NEW, nullptr, RUNTIME_CLASS(CTextMenuCell),
                            RUNTIME_CLASS(CSimpleToolbarButton), RUNTIME_CLASS(CSimpleToolbarButton),
                            RUNTIME_CLASS(CTextMenuCell)))
    {
        // The type's own name is put into the resource text, and the result serves both as the
        // menu text and as the command's name. If RegisterCommand returns null this is skipped,
        // but the template is still added and returned.
        const CString text =
            FormatResourceString(IDS_NEW_DOCUMENT_OF_TYPE, docTemplate->GetDocString(CDocTemplate::fileNewName));
        command->SetMenuText(text);
        command->SetCommandName(text);
    }
    return docTemplate;
}

// The reverse of the subtraction in OnNewDocumentType: index 0, Zip, gives ID_FILE_NEW_TYPE_FIRST
// itself, and index 26, Zoo, gives that plus 26. An id beyond ID_FILE_NEW_TYPE_LAST would not be
// routed to that handler.
UINT CQuorlenApplication::NewTypeCommand(const CArcDocTemplate* docTemplate)
{
    return ID_FILE_NEW_TYPE_FIRST + static_cast<UINT>(docTemplate->GetCommandIndex());
}

// Opens a window of the text type and puts the bytes into its edit view. The result is null if the
// text template has not been set up yet or the document cannot be made.
CDocument* CQuorlenApplication::CreateTextWindow(const CString& title, const CDataBuffer& text)
{
    if (!m_textTemplate)
        return nullptr;
    // The null path asks for a new document rather than one read from a file, so the title has to
    // be set below.
    CDocument* document = m_textTemplate->OpenDocumentFile(nullptr, true, 0, nullptr, false, nullptr);
    if (!document)
        return nullptr;
    // The edit control would end the text at the first zero.
    std::string shown(reinterpret_cast<const char*>(text.GetData()), static_cast<size_t>(text.GetLength()));
    // One character for one, so the length and the positions of the other bytes stay as they were:
    // the three bytes 'a', zero, 'b' are shown as "a.b".
    std::replace(shown.begin(), shown.end(), '\0', '.');
    // A document without a view, or whose first view is not an edit view, is still given its title
    // and returned, only without the text.
    if (!document->GetViews().empty())
    {
        if (auto* view = dynamic_cast<CEditView*>(document->GetViews().front()))
            view->SetText(shown.c_str());
    }
    document->SetTitle(title);
    return document;
}

// The entry supplies only the window's title; the text shown is the buffer that the caller has
// already filled.
CDocument* CQuorlenApplication::ShowTextWindow(CTessaryFile* entry, const CDataBuffer& text)
{
    return CreateTextWindow(entry->GetName(), text);
}
