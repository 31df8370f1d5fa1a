#pragma once

#include "framework/files/TessaryFile.h"

#include <vector>

// Copies or moves a tree between any two file systems, which is also how archives are extracted, added to and
// converted. A file that fails leaves nothing behind, and leaves a file it was to replace as it was.
class CTreeCopier
{
public:
    // A move deletes each source item once it has been copied whole.
    CTreeCopier(const CCompressData& options, CProgressManager& progress, bool move);
    virtual ~CTreeCopier() = default;

    // Returns the copy, or null when the item was skipped.
    CRefPtr<CTessaryFile> Copy(CTessaryFile* source, CTessaryFile* destination, const CString& newName);

protected:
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

    CRefPtr<CTessaryFile> CopyOneFile(CTessaryFile* source, CTessaryFile* destination, const CString& name);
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
};

// What a copy moves between two reports of progress: enough to make system calls cheap, and still about a
// second's worth for a floppy disk.
constexpr int kTransferBlockSize = 0x8000;

// Reads the input to its end with progress, into the output when there is one.
void TransferStream(CIOStream& input, CIOStream* output, CProgressManager& progress);

// Writes the source's decoded data into the target, which is left incomplete on failure.
void CopyFileData(CTessaryFile* source, CTessaryFile* target, const CCompressData& options,
                  CProgressManager& progress);

// Gives the target the source's comment, time and attributes.
void CopyFileDetails(const CTessaryFile* source, CTessaryFile* target);
