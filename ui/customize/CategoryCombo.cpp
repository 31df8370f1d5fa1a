/*
 * Fills a combo box from the manager's categories, cutting each string at its first line break:
 * "File\nMenu" is listed as "File".
 */
#include "ui/customize/CategoryCombo.h"

#include "platform/window/win32/StandardControls.h"
#include "ui/commands/CommandManager.h"

void FillCategoryCombo(CComboBox& combo, const CCommandManager& commands)
{
    for (auto categories = commands.GetCategoryIterator(); categories->Next();)
    {
        // A category's string holds its name before the first line break.
        CString name = CCommandManager::GetCategoryName(categories->Get());
        if (const int end = name.Find('\n'); end >= 0)
            name = name.Left(end);
        // The id is attached at the index AddString returns, as a sorting combo may insert the
        // entry anywhere.
        const int index = combo.AddString(name);
        combo.SetItemData(index, static_cast<LPARAM>(categories->Get()));
    }
    combo.SetCurSel(0);
}
