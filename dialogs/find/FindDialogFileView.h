#pragma once

#include "dialogs/listing/EntrySortKeys.h"
#include "ui/views/NListView.h"

#include <memory>

class COleDropTarget;

// The Find File window's result list: archive entries (CTessaryFile objects, not held) in the nine columns'
// sort order of the file list, shown in the mode and font that the settings choose. Its items cannot be
// renamed, opened or dragged, and it takes no drop: the window searches nothing yet.
class CFindDialogFileView : public CNListView
{
    DECLARE_DYNCREATE(CFindDialogFileView)

public:
    CFindDialogFileView();
    ~CFindDialogFileView() override;

    // The settings' mode, sort order and font, and the drop target.
    void OnInitialUpdate() override;
    bool IsDropTargetRegistered() const;

protected:
    int CompareItems(CObject* a, CObject* b, int column) override;
    void OnBeginSort() override;
    void OnEndSort() override { m_sortKeys.End(); }
    bool BeginLabelEdit(CString&) override { return false; }
    bool EndLabelEdit(const CString&, CObject*) override { return false; }

private:
    void OnDestroy();

    CEntrySortKeys m_sortKeys;
    std::unique_ptr<COleDropTarget> m_dropTarget;

    DECLARE_MESSAGE_MAP()
};
