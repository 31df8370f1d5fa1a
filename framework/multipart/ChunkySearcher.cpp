#include "framework/multipart/ChunkySearcher.h"

#include "framework/files/TessaryFile.h"
#include "framework/multipart/PartNames.h"
#include "framework/paths/FileSystemPath.h"
#include "resources/strings/disks.h"

bool CChunkySearcher::LocateData(CTessaryFile* file, CIOStream*, FileSize& start, FileSize& length)
{
    start = 0;
    length = file->GetSize();
    return true;
}

std::vector<CString> CChunkySearcher::GuessNextNames(const CTessaryFile& lastPart) const
{
    return GuessNextPartNames(lastPart.GetTitle(), lastPart.GetExtension());
}

CString CChunkySearcher::MakePartName(const CString& baseName, int index, bool) const
{
    const CFileSystemPath path(baseName);
    return MakeNumberedName(path.GetTitle(), index, path.GetExtension());
}

CString CChunkySearcher::GetVolumeLabel(int) const
{
    return LoadResourceString(IDS_UNLABELED);
}
