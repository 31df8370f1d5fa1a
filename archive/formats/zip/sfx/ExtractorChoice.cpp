// How CZipArchiver finds a stub that can extract all of its entries.

#include "archive/ArchiveFiles.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "archive/formats/zip/ZipHeaderOptions.h"
#include "archive/formats/zip/sfx/DosNames.h"
#include "archive/formats/zip/sfx/ExtractorException.h"
#include "archive/formats/zip/sfx/ExtractorStubs.h"
#include "platform/Messages.h"

namespace
{

[[noreturn]] void Refuse(UINT messageId, const CArchiverFile& entry)
{
    AfxMessageBox(FormatResourceString(messageId, entry.GetName()));
    ThrowCancelException();
}

ExtractorType ToExtractorType(int option)
{
    const bool known = option >= 0 && option <= static_cast<int>(ExtractorType::Installer32);
    return known ? ExtractorType{option} : ExtractorType::Installer32;
}

// Begins with the type that the user chose, and asks before it leaves that.
class CStubChooser
{
public:
    explicit CStubChooser(ExtractorType type) : m_type(type) {}

    void RequireFullStub()
    {
        m_full = true;
        if (!IsInstaller(m_type))
            SwitchTo32Bit(LoadResourceString(IDS_SFX_ASK_FULL_STUB));
    }

    void CheckContents(const CArchiverFile& folder)
    {
        for (const CArchiverFile* entry : folder.GetEntries())
        {
            if (!entry->IsFolder())
                CheckData(*entry);
            if (m_type != ExtractorType::Installer32 && !IsValid83Name(entry->GetName()))
                SwitchTo32Bit(FormatResourceString(IDS_SFX_ASK_LONG_NAME, entry->GetName()));
            if (entry->IsFolder())
                CheckContents(*entry);
        }
    }

    UINT GetId(bool folderChoice) const { return GetExtractorId(m_type, m_full, folderChoice); }

private:
    void CheckData(const CArchiverFile& file)
    {
        const int method = file.GetCompressMethod()->GetCode();
        if (method != kZipMethodStore && method != kZipMethodDeflate)
            Refuse(IDS_SFX_UNSUPPORTED_METHOD, file);
        if (!file.GetEncryptionMethod())
            return;
        if (file.GetIntOption(kZipAttributes) & kZipFlagStrongEncryption)
            Refuse(IDS_SFX_UNSUPPORTED_ENCRYPTION, file);
        RequireFullStub();
    }

    void SwitchTo32Bit(const CString& question)
    {
        if (AfxMessageBox(question, kMessageOkCancel) != kButtonOk)
            ThrowCancelException();
        m_type = ExtractorType::Installer32;
    }

    ExtractorType m_type;
    bool m_full = false;
};

} // namespace

UINT CZipArchiver::ChooseExtractorId(const CDocumentOptionMap& options) const
{
    // A stub that finds no entry takes itself for damaged.
    if (GetChildItemCount() == 0)
        ThrowExtractorException(IDS_ERR_SFX_EMPTY);

    CStubChooser chooser(ToExtractorType(GetIntOption("SEExtractorType")));
    if (options.GetInt(kFormatOperationOption) != 0)
        chooser.RequireFullStub();
    chooser.CheckContents(*this);
    return chooser.GetId(GetBoolOption("SEAllowDirectoryChange"));
}
