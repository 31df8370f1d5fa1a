#include "ui/dialogs/DialogSaver.h"

#include "framework/registry/Registry.h"

#include <commctrl.h>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CDialogSaver, CObject)

CDialogSaver::CDialogSaver(HWND dialog, DWORD dialogId, bool start) : m_dialog(dialog), m_dialogId(dialogId)
{
    if (start)
        FillHeader();
}

void CDialogSaver::FillHeader()
{
    RECT frame{};
    if (m_dialog)
        GetWindowRect(m_dialog, &frame);
    const DWORD header[7] = {kVersion,
                             m_dialogId,
                             m_recordCount,
                             static_cast<DWORD>(frame.left),
                             static_cast<DWORD>(frame.top),
                             static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN)),
                             static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN))};
    if (m_buffer.GetLength() < kHeaderSize)
        m_buffer.SetLength(kHeaderSize);
    for (int index = 0; index < 7; ++index)
    {
        const BYTE bytes[4] = {static_cast<BYTE>(header[index]), static_cast<BYTE>(header[index] >> 8),
                               static_cast<BYTE>(header[index] >> 16), static_cast<BYTE>(header[index] >> 24)};
        m_buffer.WriteAt(index * 4, bytes, 4);
    }
}

void CDialogSaver::BeginRecord(RecordType type, int id)
{
    m_buffer.AppendU32LE(type);
    m_buffer.AppendU32LE(static_cast<std::uint32_t>(id));
    ++m_recordCount;
}

void CDialogSaver::AppendText(HWND control)
{
    const int length = control ? GetWindowTextLengthA(control) : 0;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int copied = length ? GetWindowTextA(control, text.data(), length + 1) : 0;
    m_buffer.AppendU32LE(static_cast<std::uint32_t>(copied));
    m_buffer.Append(text.data(), copied);
}

void CDialogSaver::SaveRadioGroup(int firstId, int lastId)
{
    BeginRecord(kRadioGroup, firstId);
    m_buffer.AppendU32LE(static_cast<std::uint32_t>(lastId));
    int checked = 0;
    for (int id = firstId; id <= lastId; ++id)
        if (IsDlgButtonChecked(m_dialog, id) == BST_CHECKED)
        {
            checked = id;
            break;
        }
    m_buffer.AppendU32LE(static_cast<std::uint32_t>(checked));
}

void CDialogSaver::SaveCheck(int id)
{
    BeginRecord(kCheck, id);
    m_buffer.AppendU32LE(IsDlgButtonChecked(m_dialog, id));
}

void CDialogSaver::SaveEdit(int id)
{
    BeginRecord(kEdit, id);
    m_buffer.AppendU32LE(static_cast<std::uint32_t>(SendDlgItemMessageA(m_dialog, id, EM_GETSEL, 0, 0)));
    AppendText(GetDlgItem(m_dialog, id));
}

void CDialogSaver::SaveCombo(int id)
{
    BeginRecord(kCombo, id);
    m_buffer.AppendU32LE(static_cast<std::uint32_t>(SendDlgItemMessageA(m_dialog, id, CB_GETCURSEL, 0, 0)));
    m_buffer.AppendU32LE(static_cast<std::uint32_t>(SendDlgItemMessageA(m_dialog, id, CB_GETEDITSEL, 0, 0)));
    AppendText(GetDlgItem(m_dialog, id));
}

void CDialogSaver::SaveListSelection(int id)
{
    BeginRecord(kListSelection, id);
    const HWND list = GetDlgItem(m_dialog, id);
    if (list && (GetWindowLongA(list, GWL_STYLE) & LBS_MULTIPLESEL))
    {
        const LRESULT count = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
        std::vector<int> selected(static_cast<size_t>(count > 0 ? count : 0));
        const LRESULT got = selected.empty() ? 0
                                             : SendMessageA(list, LB_GETSELITEMS, selected.size(),
                                                            reinterpret_cast<LPARAM>(selected.data()));
        m_buffer.AppendU32LE(static_cast<std::uint32_t>(got > 0 ? got : 0));
        for (LRESULT index = 0; index < got; ++index)
            m_buffer.AppendU32LE(static_cast<std::uint32_t>(selected[static_cast<size_t>(index)]));
        return;
    }
    m_buffer.AppendU32LE(1);
    m_buffer.AppendU32LE(static_cast<std::uint32_t>(SendDlgItemMessageA(m_dialog, id, LB_GETCURSEL, 0, 0)));
}

void CDialogSaver::SaveTabSelection(int id)
{
    BeginRecord(kTabSelection, id);
    m_buffer.AppendU32LE(static_cast<std::uint32_t>(SendDlgItemMessageA(m_dialog, id, TCM_GETCURSEL, 0, 0)));
}

void CDialogSaver::SaveComboList(int id, int maximum, bool currentFirst)
{
    BeginRecord(kComboList, id);
    const HWND combo = GetDlgItem(m_dialog, id);
    std::vector<std::string> items;
    const LRESULT count = combo ? SendMessageA(combo, CB_GETCOUNT, 0, 0) : 0;
    for (LRESULT index = 0; index < count && static_cast<int>(items.size()) < maximum; ++index)
    {
        const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
        std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
        SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        text.resize(strlen(text.c_str()));
        items.push_back(text);
    }
    if (currentFirst && combo)
    {
        std::string current(static_cast<size_t>(GetWindowTextLengthA(combo)) + 1, '\0');
        GetWindowTextA(combo, current.data(), static_cast<int>(current.size()));
        current.resize(strlen(current.c_str()));
        if (!items.empty())
        {
            // The text moves to the front; when it is new, the oldest item makes room for it.
            size_t found = items.size() - 1;
            for (size_t index = 0; index < items.size(); ++index)
                if (items[index] == current)
                {
                    found = index;
                    break;
                }
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(found));
        }
        items.insert(items.begin(), current);
    }
    m_buffer.AppendU32LE(static_cast<std::uint32_t>(items.size()));
    for (const std::string& item : items)
        m_buffer.Append(item.c_str(), static_cast<int>(item.size()) + 1);
}

bool CDialogSaver::WriteToRegistry(const char* key, const char* valueName)
{
    FillHeader();
    return g_registry.WriteBinary(key, valueName, m_buffer);
}

bool CDialogSaver::ReadFromRegistry(const char* key, const char* valueName)
{
    CDataBuffer data;
    if (!g_registry.GetBinary(key, valueName, data) || data.GetLength() == 0)
        return false;
    m_buffer = data;
    return Restore();
}

bool CDialogSaver::Read(DWORD& value)
{
    BYTE bytes[4] = {};
    if (m_buffer.CopyOut(m_readPosition, bytes, 4) != 4)
        return false;
    m_readPosition += 4;
    value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
    return true;
}

bool CDialogSaver::Skip(int count)
{
    if (count < 0 || m_buffer.GetLength() - m_readPosition < count)
        return false;
    m_readPosition += count;
    return true;
}

bool CDialogSaver::Restore()
{
    m_readPosition = 0;
    DWORD header[7] = {};
    for (DWORD& value : header)
        if (!Read(value))
            return false;
    if (header[0] != kVersion || header[1] != m_dialogId)
        return false;
    if (header[5] == static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN)) &&
        header[6] == static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN)))
        SetWindowPos(m_dialog, nullptr, static_cast<int>(header[3]), static_cast<int>(header[4]), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (DWORD record = 0; record < header[2]; ++record)
    {
        DWORD type = 0;
        if (!Read(type))
            return false;
        if (type < kRadioGroup || type > kComboList)
            break; // a later version's record: its length is unknown, so nothing after it can be read
        if (!RestoreRecord(type))
            return false;
    }
    return true;
}

bool CDialogSaver::RestoreRecord(DWORD type)
{
    DWORD id = 0;
    if (!Read(id))
        return false;
    const int controlId = static_cast<int>(id);
    const HWND control = GetDlgItem(m_dialog, controlId);
    DWORD first = 0;
    DWORD second = 0;
    switch (type)
    {
    case kRadioGroup:
        if (!Read(first) || !Read(second))
            return false;
        if (control && second != 0)
            CheckRadioButton(m_dialog, controlId, static_cast<int>(first), static_cast<int>(second));
        return true;
    case kCheck:
        if (!Read(first))
            return false;
        if (control)
            CheckDlgButton(m_dialog, controlId, first);
        return true;
    case kEdit:
    case kCombo:
    {
        DWORD selection = 0;
        DWORD length = 0;
        if ((type == kCombo && !Read(first)) || !Read(selection) || !Read(length) ||
            length > static_cast<DWORD>(m_buffer.GetLength() - m_readPosition))
            return false;
        std::string text(m_buffer.GetSpan().begin() + m_readPosition,
                         m_buffer.GetSpan().begin() + m_readPosition + static_cast<int>(length));
        m_readPosition += static_cast<int>(length);
        if (!control)
            return true;
        if (type == kEdit)
        {
            SetWindowTextA(control, text.c_str());
            SendMessageA(control, EM_SETSEL, LOWORD(selection), HIWORD(selection));
            SendMessageA(control, EM_SCROLLCARET, 0, 0);
            return true;
        }
        if (first != static_cast<DWORD>(CB_ERR))
            SendMessageA(control, CB_SETCURSEL, first, 0);
        SetWindowTextA(control, text.c_str());
        SendMessageA(control, CB_SETEDITSEL, 0, static_cast<LPARAM>(selection));
        return true;
    }
    case kListSelection:
        return Read(first) && first <= static_cast<DWORD>(m_buffer.GetLength()) / 4 &&
               Skip(static_cast<int>(first) * 4);
    case kTabSelection:
        if (!Read(first))
            return false;
        if (control)
            RestoreTab(control, controlId, first);
        return true;
    case kComboList:
    {
        if (!Read(first))
            return false;
        for (DWORD index = 0; index < first; ++index)
        {
            // Each string ends with its zero.
            while (m_readPosition < m_buffer.GetLength() && m_buffer.GetAt(m_readPosition) != 0)
                ++m_readPosition;
            if (!Skip(1))
                return false;
        }
        return true;
    }
    default: return false;
    }
}

void CDialogSaver::RestoreTab(HWND tab, int id, DWORD selection)
{
    // As if the user had clicked the tab: the dialog may refuse to leave its page, and a property sheet
    // shows the page of the new tab when it hears of the change.
    NMHDR header{tab, static_cast<UINT_PTR>(id), static_cast<UINT>(TCN_SELCHANGING)};
    if (SendMessageA(m_dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header)) != 0)
        return;
    SendMessageA(tab, TCM_SETCURSEL, selection, 0);
    header.code = static_cast<UINT>(TCN_SELCHANGE);
    SendMessageA(m_dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
}
