#pragma once

class CComboBox;
class CCommandManager;

// One entry per category of the manager, in first-seen order, with the category id as item data; the first
// is selected.
void FillCategoryCombo(CComboBox& combo, const CCommandManager& commands);
