#include "dialogs/properties/ArchiveFilePropertySheet.h"

#include "archive/ArchiveAccumulator.h"
#include "archive/Archiver.h"
#include "framework/files/Attributes.h"
#include "framework/files/FileSystem.h"
#include "framework/icons/IconCache.h"
#include "framework/icons/PixelIcon.h"
#include "framework/utilities/DateTime.h"
#include "framework/utilities/SizeText.h"
#include "platform/os/Icon.h"
#include "resources/strings/files.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"

namespace
{

CString Number(int value)
{
    return FormatText("%i", value);
}

HICON MakeIconHandle(const CPixelIcon* icon)
{
    if (!icon || icon->GetImages().empty())
        return nullptr;
    const os::IconImage* best = &icon->GetImages().front();
    for (const os::IconImage& image : icon->GetImages())
        if (std::abs(image.width - 32) < std::abs(best->width - 32))
            best = &image;
    return os::MakeIcon(*best).release();
}

} // namespace

CArchiveFilePropertySheet::CArchiveFilePropertySheet() : CNPropertySheet(IDS_PROP_TITLE) {}

CArchiveFilePropertySheet::~CArchiveFilePropertySheet() = default;

void CArchiveFilePropertySheet::FillSizes(CArchiveFileArchivePage& page) const
{
    const CString unknown = LoadResourceString(IDS_PROP_UNKNOWN);
    page.m_size = m_accumulator->AreSizesKnown() ? FormatSizeText(m_accumulator->GetTotalSize(), true) : unknown;
    if (!m_accumulator->AreCompressedSizesKnown())
    {
        page.m_compressedSize = unknown;
        page.m_saved = unknown;
        return;
    }
    page.m_compressedSize = FormatSizeText(m_accumulator->GetTotalCompressedSize(), true);
    page.m_saved = m_accumulator->AreSizesKnown()
                       ? FormatText("%d%%", GetRatioPercent(m_accumulator->GetTotalCompressedSize(),
                                                            m_accumulator->GetTotalSize()))
                       : unknown;
}

void CArchiveFilePropertySheet::AddSelectionPages(CArchiveAccumulator* accumulator)
{
    m_accumulator = accumulator;
    const CRefPtr<CTessaryFile> first = accumulator->GetFirstItem();
    const bool single = accumulator->GetSelectionCount() == 1;
    const bool root = single && first->IsFileSystemRoot();
    const bool isFolder = single && !root && first->IsDirectory();
    const UINT templateId = !single ? IDD_PROPERTIES_MULTIPLE
                            : root  ? IDD_PROPERTIES_ARCHIVE
                            : isFolder ? IDD_PROPERTIES_FOLDER
                                     : IDD_PROPERTIES_FILE;
    m_mainPage = std::make_unique<CArchiveFileArchivePage>(templateId);
    CArchiveFileArchivePage& page = *m_mainPage;
    page.SetAccumulator(accumulator);
    m_title = FormatResourceString(single ? IDS_PROP_TITLE : IDS_PROP_TITLE_SEVERAL, first->GetName());
    SetTitle(m_title);
    AddPage(&page);

    const int folders = accumulator->GetFolderCount() - (single ? 1 : 0);
    if (root || isFolder || !single)
        page.m_contents = FormatResourceString(IDS_PROP_CONTENTS, Number(accumulator->GetFileCount()), Number(folders));
    if (isFolder)
        page.m_type = LoadResourceString(IDS_TYPE_FOLDER);

    const CString date = FormatDateTime(accumulator->GetFirstTime(), os::kTimeNoSeconds, os::kDateLong);
    page.m_created = page.m_modified = page.m_accessed = date;
    if (const CRefPtr<CTessaryFile> parent = accumulator->GetFirstParent())
        page.m_location = parent->GetName();
    else
    {
        const CString unsaved = LoadResourceString(IDS_PROP_UNSAVED);
        const auto* archiver = dynamic_cast<const CArchiver*>(first->GetFileSystem().Get());
        const CRefPtr<CTessaryFile> archiveFile = archiver ? archiver->GetArchiveFile() : nullptr;
        if (archiveFile)
        {
            page.m_savedSize = FormatSizeText(archiveFile->GetSize(), true);
            const CRefPtr<CTessaryFile> folder = archiveFile->GetParent();
            page.m_location = folder ? folder->GetName() : unsaved;
        }
        else
            page.m_location = page.m_savedSize = unsaved;
    }

    if (single)
    {
        const CRefPtr<CCompressMethod> method = accumulator->GetFirstMethod();
        page.m_method = method ? method->GetName() : CString();
        page.m_shortName = first->GetShortName();
        const FileTypeInfo info = first->GetTypeInfo(32);
        page.m_name = info.displayName;
        if (!isFolder)
            page.m_type = info.typeText;
        page.SetIcon(MakeIconHandle(info.icon));
        const UINT any = accumulator->GetAttributesAny();
        page.m_archive = (any & kAttrArchive) != 0;
        page.m_hidden = (any & kAttrHidden) != 0;
        page.m_system = (any & kAttrSystem) != 0;
        page.m_readOnly = (any & kAttrReadOnly) != 0;
        page.m_encrypted = (any & kAttrEncrypted) != 0;
    }
    else
    {
        page.m_name = first->GetName();
        const CRefPtr<CCompressMethod> method = accumulator->GetFirstMethod();
        page.m_method = accumulator->IsSameMethod() && method
                            ? FormatResourceString(IDS_PROP_ALL_METHOD, method->GetName())
                            : LoadResourceString(IDS_PROP_MULTIPLE_METHODS);
        page.m_type = accumulator->IsSameExtension()
                          ? FormatResourceString(IDS_PROP_ALL_TYPE,
                                                 CIconCache::GetTypeInfo(accumulator->GetFirstExtension(), "", 32).typeText)
                          : LoadResourceString(IDS_PROP_MULTIPLE_TYPES);
        const UINT any = accumulator->GetAttributesAny();
        const UINT agree = accumulator->GetAttributesAgree();
        const auto state = [&](UINT bit) { return (any & bit) == 0 ? 0 : (agree & bit) ? 1 : 2; };
        page.m_archive = state(kAttrArchive);
        page.m_hidden = state(kAttrHidden);
        page.m_system = state(kAttrSystem);
        page.m_readOnly = state(kAttrReadOnly);
        page.m_encrypted = state(kAttrEncrypted);
    }
    FillSizes(page);

    const CRefPtr<CFileSystem> fileSystem = first->GetFileSystem();
    const bool keepsComments = fileSystem && (root ? fileSystem->GetMaxArchiveCommentLength() > 0
                                                   : fileSystem->GetMaxFileCommentLength() > 0);
    if (keepsComments)
    {
        m_commentPage = std::make_unique<CArchiveFileCommentPage>();
        m_commentPage->SetItem(dynamic_cast<CArchiverFile*>(first.Get()));
        m_commentPage->m_comment = accumulator->GetFirstComment();
        AddPage(m_commentPage.get());
    }
}
