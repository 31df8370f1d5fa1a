#pragma once

#include "platform/String.h"
#include "platform/window/win32/StandardControls.h"

// A static text that is a hyperlink: drawn underlined in the link colour, it opens its target (its own text
// when no target was set) with the program associated with it.
class CStaticLink : public CStatic
{
public:
    static constexpr COLORREF kLinkColour = RGB(0, 0, 255);
    static constexpr COLORREF kVisitedColour = RGB(128, 0, 128);
    // Opens a target; answers false when it cannot (the link then beeps). The tests replace it.
    using Opener = bool (*)(const char* target);
    static Opener SetOpener(Opener opener);

    CStaticLink() = default;
    ~CStaticLink() override;

    void SetTarget(const char* target) { m_target = target; }
    const CString& GetTarget() const { return m_target; }
    bool IsVisited() const { return m_visited; }

private:
    LRESULT OnCtlColor(WPARAM, LPARAM);
    void OnClicked();
    LRESULT OnSetCursor(WPARAM, LPARAM);
    HFONT UnderlinedFont();

    COLORREF m_linkColour = kLinkColour;
    COLORREF m_visitedColour = kVisitedColour;
    bool m_visited = false;
    CString m_target;
    HFONT m_font = nullptr;

    DECLARE_MESSAGE_MAP()
};
