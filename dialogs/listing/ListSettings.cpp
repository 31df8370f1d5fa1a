#include "dialogs/listing/ListSettings.h"

#include "dialogs/listing/EntryColumnText.h"
#include "framework/settings/Configuration.h"
#include "ui/views/NListView.h"
#include "ui/views/ViewFont.h"

void ApplyListSettings(CNListView& view)
{
    view.ResetSortOrder(kEntryColumnCount);
    view.SetViewMode(CConfiguration::GetNewDetail() ? CNListView::kModeDetails : CNListView::kModeList);
    const int column = CConfiguration::GetNewViewOptions();
    if (column > 0 && column < kEntryColumnCount)
    {
        view.SortByColumn(column);
    }
    else
    {
        view.SortByColumn(1);
        view.SortByColumn(0);
    }
    CFont font;
    if (MakeSettingsFont(font))
        view.SetViewFont(&font);
}
