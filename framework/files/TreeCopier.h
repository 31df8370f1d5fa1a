#pragma once

#include "framework/files/ParallelCompressor.h"
#include "framework/files/TessaryFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Copies or moves a tree between any two file systems, which is also how archives are extracted, added to and
// converted. A file that fails leaves nothing behind, and leaves a file it was to replace as it was.
//
// A copy that compresses hands small new files to a CParallelCompressor, and finishes them in their turn
// before the outermost Copy returns; whatever else it does that the progress manager or the user sees waits
// for the files handed over before it, so that it all comes in the order of a copy of one file after the
// other.
class CTreeCopier
{
public:
    // A move deletes each source item once it has been copied whole.
    CTreeCopier(const CCompressData& options, CProgressManager& progress, bool move);
    virtual ~CTreeCopier();

    // Returns the copy, or null when the item was skipped.
    CRefPtr<CTessaryFile> Copy(CTessaryFile* source, CTessaryFile* destination, const CString& newName);

protected:
    // Finishes a file that was compressed aside, in its turn; the failure of finish goes on from here.
    virtual void FinishInTurn(CTessaryFile* /*source*/, const std::function<void()>& finish) { finish(); }
    // Finishes every file handed over so far.
    void FinishHandedOver();
    // Runs the action; if it fails, the files handed over before are finished first.
    void RunInTurn(const std::function<void()>& action);

    // Called for each item of a folder that is being copied.
    virtual void CopyChild(CTessaryFile* child, CTessaryFile* target);
    // Whether a file replaces the one of its name, or a folder is merged with the one of its name.
    virtual bool ConfirmReplace(CTessaryFile* source, CTessaryFile* existing);
    bool IsLeftOut(const CTessaryFile* child) const;

private:
    CString ChooseName(CTessaryFile* source, CTessaryFile* destination, const CString& newName);

    CRefPtr<CTessaryFile> CopyFolder(CTessaryFile* source, CTessaryFile* destination, const CString& name);
    CRefPtr<CTessaryFile> MergeFolder(CTessaryFile* source, CTessaryFile* existing);
    void CopyChildren(CTessaryFile* source, CTessaryFile* target);

    CRefPtr<CTessaryFile> CopyItem(CTessaryFile* source, CTessaryFile* destination, const CString& newName);
    CRefPtr<CTessaryFile> CopyOneFile(CTessaryFile* source, CTessaryFile* destination, const CString& name);
    // Copies into a new file whose stream is open, and returns the file; it goes again on failure.
    CRefPtr<CTessaryFile> CopyIntoNewFile(CTessaryFile* source, CTessaryFile* target, CIOStream* output,
                                          const CString& name);
    // The file to hand over, its data read; nothing where it is copied here.
    std::optional<CParallelCompressor::File> PrepareHandOver(CTessaryFile* source, CTessaryFile* target,
                                                             CIOStream* output, const CString& name);
    // Reads the whole data of a source that is no plain file of the disk.
    void ReadHandedOverFile(CTessaryFile* source, CParallelCompressor::File& file);
    void FinishHandedOverFile(CTessaryFile* source, CTessaryFile* target, CIOStream* output);
    CRefPtr<CTessaryFile> WriteCopy(CTessaryFile* source, CTessaryFile* destination, const CString& name,
                                    CTessaryFile* existing);
    // Null where the file is not made this way, or its name is in use.
    CRefPtr<CIOStream> CreateInNewFolder(CTessaryFile* destination, const CString& name,
                                         CRefPtr<CTessaryFile>& target);
    // The stream is the target's, open for writing; the target goes again on failure.
    void FillNewCopy(CTessaryFile* source, CTessaryFile* target, CIOStream* output);

    const CCompressData& m_options;
    CProgressManager& m_progress;
    bool m_move;
    // The folders that this copy made and is filling.
    std::vector<CRefPtr<CTessaryFile>> m_newFolders;
    // Null where nothing is compressed, or the machine has one processor.
    std::unique_ptr<CParallelCompressor> m_compressor;
    int m_depth = 0;
};

// What a copy moves between two reports of progress: enough to make system calls cheap, and still about a
// second's worth for a floppy disk.
constexpr int kTransferBlockSize = 0x8000;

// What a copy reads and writes at a time, a few of those blocks: a decoder puts its bytes straight into memory
// this large and keeps only its last 32K for the history, where it would copy every byte out of its window, and
// the disk takes the file in few calls. On a floppy disk that is still some seconds between two reports.
constexpr int kCopyBlockSize = 8 * kTransferBlockSize;

// Reads the input to its end with progress, into the output when there is one.
void TransferStream(CIOStream& input, CIOStream* output, CProgressManager& progress);

// Writes the source's decoded data into the target, which is left incomplete on failure.
void CopyFileData(CTessaryFile* source, CTessaryFile* target, const CCompressData& options,
                  CProgressManager& progress);

// Gives the target the source's comment, time and attributes.
void CopyFileDetails(const CTessaryFile* source, CTessaryFile* target);
