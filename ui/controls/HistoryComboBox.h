#pragma once

#include "platform/window/win32/StandardControls.h"

// A combo box that keeps what was typed into it, the latest first.
class CHistoryComboBox : public CComboBox
{
public:
    static constexpr int kDefaultMaxEntries = 20;

    explicit CHistoryComboBox(int maxEntries = kDefaultMaxEntries) : m_maxEntries(maxEntries) {}

    void SetMaxEntries(int count) { m_maxEntries = count; }
    int GetMaxEntries() const { return m_maxEntries; }
    // Puts the edit's text at the top: taken out of the list first when it is there (exactly as typed), and
    // the oldest entries go while the list is full.
    void AddToHistory();

private:
    int m_maxEntries;
};
