#pragma once

#include "archive/ArchiverFile.h"

#include "platform/window/win32/OleDataSource.h"
#include "platform/window/win32/OleDropSource.h"

#include <shlobj.h>

#include <string>
#include <vector>

// The data of one drag of archive entries to the shell or another program: the entries' temporary copies as
// shell items, their places, a file list and the archive folder the drag came from. Each entry is copied when
// it is added (a folder without its contents); the contents of folders follow once the drop has happened.
// Made with a reference of its creator's, which InternalRelease gives up.
class CMyDataSource : public COleDataSource
{
public:
    explicit CMyDataSource(int itemCount);

    // The folder that holds the copies, the place of the drag, and the full archive path it started from.
    void SetSourceFolder(CTessaryFile* folder, POINT anchor, const CString& sourcePath);
    void AddItem(CArchiverFile* entry, POINT point);
    // Offers the four formats, each made when a target asks.
    void DelayRenderAll();
    // Runs the drag, offering a copy only. The effect that the target chose.
    DWORD DoDragDropCopy();

    void MarkDropped() { m_dropped = true; }
    bool WasDropped() const { return m_dropped; }

protected:
    ~CMyDataSource() override;
    bool OnRenderGlobalData(const FORMATETC& format, HGLOBAL* memory) override;

private:
    void AppendIdList(LPCITEMIDLIST list);
    std::vector<BYTE> FileListBlock() const;

    int m_itemCount;
    std::vector<BYTE> m_idLists;
    std::vector<BYTE> m_offsets;
    // Each path with its zero, in UTF-16: the names of the copies are the system's, whatever code page can
    // hold them.
    std::wstring m_dropFiles;
    std::vector<BYTE> m_sourcePath;
    IShellFolder* m_folder = nullptr;
    CString m_folderPath;
    int m_nextIndex = 0;
    POINT m_anchor{};
    std::vector<CRefPtr<CArchiverFile>> m_entries;
    bool m_dropped = false;
};

// Tells the data source when the user has let go over a target.
class CMyDropSource : public COleDropSource
{
public:
    explicit CMyDropSource(CMyDataSource* data) : m_data(data) {}

    SCODE QueryContinueDrag(bool escapePressed, DWORD keyState) override;

private:
    CMyDataSource* m_data;
};
