#pragma once

struct CCreateContext;
class CBiView;
class CDirectoryView;
class CSplitterWnd;
class CWnd;

// The two panes of an archive window: the folder tree beside the right pane, in a static splitter. The windows
// delete themselves with their handles.
struct ArchivePanes
{
    CSplitterWnd* splitter = nullptr;
    CDirectoryView* tree = nullptr;
    CBiView* right = nullptr;
};

// Makes the panes in the frame, the tree as wide as the setting says, and introduces the tree and the file list to
// each other. False when a window could not be made.
bool CreateArchivePanes(CWnd* frame, CCreateContext* context, ArchivePanes& panes);
