#pragma once

#include "platform/window/win32/StandardControls.h"
#include "ui/controls/PopupNotifyButton.h"
#include "ui/customize/CommandListView.h"
#include "ui/sheets/NPropertyPage.h"

class AFX_TBBUTTONX;
class CCommandManager;
class CCustomizeFrame;
class CCustomizePropertySheet;

// The Commands page: the cells of a category, dragged from here onto the bars.
class CToolbarCommandPage : public CNPropertyPage
{
public:
    CToolbarCommandPage(CCommandManager* commands, CCustomizeFrame* frame);

    bool OnInitDialog() override;
    // Shows what the sheet has selected on a bar: the list lets go of its own selection.
    void ShowSelection(AFX_TBBUTTONX* cell);

    CCommandListView& GetList() { return m_list; }
    void OnCategoryChange();
    void OnListSelection();

private:
    CCustomizePropertySheet* Sheet() const;
    void ShowDescription(AFX_TBBUTTONX* cell);
    void OnListPress(NMHDR* header, LRESULT* result);
    void OnModifySelection(NMHDR* header, LRESULT* result);

    CCommandManager* m_commands;
    CCustomizeFrame* m_frame;
    CComboBox m_categories;
    CCommandListView m_list;
    CPopupNotifyButton m_modify;

    DECLARE_MESSAGE_MAP()
};
