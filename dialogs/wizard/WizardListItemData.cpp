/*
 * Orders two rows of the wizard's list by the chosen column, with the other two keys to break
 * ties. Rows equal in all three compare as 0; the type takes no part.
 */
#include "dialogs/wizard/WizardListItemData.h"

namespace
{

// Compares instead of subtracting, since a difference of times may not fit an int.
int CompareTimes(std::time_t first, std::time_t second)
{
    return first < second ? -1 : (first > second ? 1 : 0);
}

int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

int CompareWizardRows(const CWizardListItemData& first, const CWizardListItemData& second, WizardSortColumn column,
                      bool ascending)
{
    const int names = Sign(first.name.CompareNoCase(second.name));
    const int dates = CompareTimes(first.modified, second.modified);
    const int folders = Sign(first.folder.CompareNoCase(second.folder));
    int result = 0;
    switch (column)
    {
    case WizardSortColumn::Name:
        result = names ? names : (dates ? dates : folders);
        break;
    case WizardSortColumn::Date:
        result = dates ? dates : (names ? names : folders);
        break;
    case WizardSortColumn::Folder:
        result = folders ? folders : (names ? names : dates);
        break;
    }
    // Descending order turns the tie-breakers round as well: equal names dated 100 and 200 give -1
    // ascending and 1 descending.
    return ascending ? result : -result;
}
