#pragma once

#include "platform/String.h"

#include <ctime>

// One archive that the wizard lists.
struct CWizardListItemData
{
    CString name;
    CString folder;
    std::time_t modified = 0;
    int type = 0;
};

// The columns of the wizard's list, which are also its sort keys.
enum class WizardSortColumn
{
    Name = 0,
    Date = 1,
    Folder = 2,
};

// Below zero when first comes before second. Names and folders compare in any case; the other keys break ties
// (name, then date, then folder; date, then name, then folder; folder, then name, then date).
int CompareWizardRows(const CWizardListItemData& first, const CWizardListItemData& second, WizardSortColumn column,
                      bool ascending);
