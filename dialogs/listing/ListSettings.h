#pragma once

class CNListView;

// What the settings choose for a list of archive entries when it starts: the nine columns as sort keys, the
// details mode when "NewDetail" is set (else the list mode), the column of "NewViewOptions" as the primary
// ascending key (for the name, or a column that is none, the size first and then the name, which leaves the
// keys in column order), and the font of "FontName" and "FontSize".
void ApplyListSettings(CNListView& view);
