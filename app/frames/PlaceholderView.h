#pragma once

#include "platform/window/win32/View.h"

#include <vector>

// Until the folder tree and the file list take the archive window's panes, this view shows the names at the
// top of the archive (or, in the left pane, the archive's own name), so that an open archive can be seen.
class CPlaceholderView : public CView
{
    DECLARE_DYNCREATE(CPlaceholderView)

public:
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;

    void SetShowsEntries(bool on) { m_showsEntries = on; }
    const std::vector<CString>& GetLines() const { return m_lines; }

private:
    void ReadLines();

    bool m_showsEntries = true;
    std::vector<CString> m_lines;
};
