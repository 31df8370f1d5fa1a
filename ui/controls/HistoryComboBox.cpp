#include "ui/controls/HistoryComboBox.h"

void CHistoryComboBox::AddToHistory()
{
    const CString text = GetWindowText();
    // The list's own search ignores case; a history keeps "Backup" apart from "backup".
    for (int item = 0; item < GetCount(); ++item)
        if (GetLBText(item) == text)
        {
            DeleteString(item);
            break;
        }
    while (GetCount() > 0 && GetCount() >= m_maxEntries)
        DeleteString(GetCount() - 1);
    InsertString(0, text);
}
