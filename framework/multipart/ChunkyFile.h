#pragma once

#include "framework/files/TessaryFile.h"
#include "framework/multipart/ChunkySearcher.h"
#include "framework/streams/IOStream.h"

// The values of the save option "FormatOperation". Disks are changed on a removable destination only;
// elsewhere the spanning modes just give the one part a part's name.
enum class SplitMode
{
    None = 0,
    MaximumSize = 1,
    Span = 2,
    SpanAndErase = 3,
    SpanAndFormatHighest = 4,
    SpanAndFormatFirst = 5
};

// One range of bytes over one or more part files: every archive is read and written through it.
//
// Reading starts with OpenExisting. Further parts are looked for when a stream runs past the known ones,
// until the length is declared final or every stream has been closed. Writing starts with SetDestination and
// ends with FinishParts. Parts are made as they are needed: directly on the disks that are spanned, and
// otherwise as temporary files that take their names at the very end.
class CChunkyFile : public CChunkySearcher, public virtual CTessaryFile
{
    DECLARE_DYNAMIC(CChunkyFile)

public:
    // Where a part lies in the whole, and where its data lies in its stream.
    struct PartStream
    {
        CRefPtr<CIOStream> stream;
        FileSize start;
        FileSize length;
        FileSize dataOffset;
    };

    CChunkyFile() = default;
    ~CChunkyFile() override;

    using CChunkySearcher::GetVolumeLabel;
    using CTessaryFile::GetVolumeLabel;

    CString GetName() const override;
    CString GetPath(char separator) const override;
    CRefPtr<CTessaryFile> GetParent() const override;
    // A CChunkyFileStream.
    CRefPtr<CIOStream> OpenStream(UINT mode, const CCompressData* options,
                                  CProgressManager* progress) override;
    // Deletes the parts that are still temporary files.
    void Delete() override;

    // Until then the file is its own searcher.
    void SetSearcher(std::unique_ptr<CChunkySearcher> searcher);
    void SetExtractorType(int type);

    int GetPartCount() const { return static_cast<int>(m_parts.size()); }
    const CString& GetPartFileName(int index) const { return m_parts[index].name; }
    int GetCurrentPartIndex() const { return std::max(GetPartCount() - 1, 0); }
    FileSize GetPartsLength() const { return m_parts.empty() ? 0 : m_parts.back().GetEnd(); }
    // kUnlimitedSize while more parts may follow.
    virtual FileSize GetKnownLength() const;
    void SetLengthKnown(bool known) { m_lengthKnown = known; }
    // Whether the names of further parts are guessed, in the folder of the last one, before the user is asked
    // for them. Off unless set.
    void SetGuessPartNames(bool guess) { m_guessPartNames = guess; }

    // Of the part that holds the position, which is looked for if need be.
    PartStream GetPartStream(UINT mode, FileSize position, CProgressManager* progress);
    // Lets go of the part files; they are opened again when needed.
    void CloseStreams();

    void OnStreamClosed() { --m_openStreams; }
    void OnStreamFinished() { m_complete = m_complete || m_openStreams == 0; }

    // Reading

    void OpenExisting(CTessaryFile* file, CProgressManager* progress);
    // Throws ArchiveError::PrematureEof when there is none to be had.
    void AddNextPart(CProgressManager* progress);
    // False when the searcher refuses the file.
    bool AppendPartFile(CTessaryFile* file, CProgressManager* progress = nullptr);
    // A length of -1 stands for the file's size.
    void AddWritePart(CTessaryFile* file, FileSize dataOffset, FileSize length);
    // The part's data keeps its end.
    void SetPartDataOffset(int index, FileSize offset);
    // So that the disk can be taken out.
    static CRefPtr<CTessaryFile> CopyToTemporary(CTessaryFile* file, CProgressManager* progress);

    // Writing

    void SetDestination(CTessaryFile* folder, const CString& name);
    // The size counts for SplitMode::MaximumSize only.
    void SetSplitting(FileSize maxPartSize, SplitMode mode);
    // A size that could hold nothing sets no limit.
    void SetMaxPartSize(FileSize size) { m_maxPartSize = size > 0 ? size : kUnlimitedSize; }
    FileSize GetMaxPartSize() const { return m_maxPartSize; }
    bool IsSplitting() const { return m_splitMode != SplitMode::None; }
    bool UsedRemovableMedia() const { return m_usedRemovableMedia; }

    // Committing gives every part its name, or throws and leaves all as it was; the file can be read
    // afterwards. Aborting throws nothing, and deletes the parts that are not committed and still within
    // reach.
    void FinishParts(bool commit, CProgressManager* progress);

private:
    friend class CChunkyFileStream;

    enum class PartState
    {
        Permanent,
        // In the temporary store, of a file on a removable disk.
        Copied,
        // Written, but not committed: under a temporary name, or under its own on a spanned disk.
        Temporary,
        Spanned
    };

    struct Part
    {
        FileSize GetEnd() const { return start + length; }

        // Null once its disk has been taken out, or it has been deleted.
        CRefPtr<CTessaryFile> file;
        CString name;
        PartState state = PartState::Permanent;
        CRefPtr<CIOStream> stream = {};
        FileSize dataOffset = 0;
        FileSize start = 0;
        FileSize length = 0;
        // The length that it may grow to; 0 when it is not being written.
        FileSize capacity = 0;
    };

    void AppendPart(Part part);
    static void OpenPart(Part& part, UINT mode, CProgressManager* progress);
    static void ClosePart(Part& part);
    static void DiscardPart(Part& part);

    static Part MakeReadPart(CTessaryFile* file, CProgressManager* progress);
    static bool IsAmong(const Part& part, const std::vector<Part>& parts);
    // Whether the searcher accepts the part.
    bool LocatePart(Part& part, CProgressManager* progress);
    Part FindNextPart(const std::vector<Part>& rejected, CProgressManager* progress) const;
    std::vector<CRefPtr<CTessaryFile>> GuessNextFiles() const;

    // The part being written, which is started if there is none.
    Part& GetWritePart(CProgressManager* progress);
    bool HasWritePart() const { return !m_parts.empty() && m_parts.back().capacity > 0; }
    void EndWritePart();
    void NextWritePart(CProgressManager* progress);
    Part CreateTemporaryPart(const CString& name) const;
    Part CreateSpannedPart(const CString& name, CProgressManager* progress);
    void PrepareDisk(const CString& label, CProgressManager* progress) const;
    // These write within one part, and answer how much they took.
    int Overwrite(FileSize position, const BYTE* data, int length, CProgressManager* progress);
    int Append(const BYTE* data, int length, CProgressManager* progress);
    void CommitParts(CProgressManager* progress);

    std::unique_ptr<CChunkySearcher> m_installedSearcher;
    CChunkySearcher* m_searcher = this;
    std::vector<Part> m_parts;
    int m_openStreams = 0;
    bool m_complete = false;
    bool m_lengthKnown = false;
    bool m_guessPartNames = false;

    // Null unless the file is being written.
    CRefPtr<CTessaryFile> m_destination;
    CString m_name;
    SplitMode m_splitMode = SplitMode::None;
    FileSize m_maxPartSize = kUnlimitedSize;
    bool m_usedRemovableMedia = false;
};
