#pragma once

#include "framework/streams/DataBuffer.h"
#include "platform/Object.h"
#include "platform/os/win32/Win32.h"

// Keeps where a dialog was and the state of chosen controls as one binary value of the program's registry
// key, and puts them back when the dialog opens again. The place is restored only on a screen of the same
// size, so that a dialog never opens off a smaller screen.
class CDialogSaver : public CObject
{
    DECLARE_DYNAMIC(CDialogSaver)

public:
    static constexpr DWORD kVersion = 1;
    static constexpr int kHeaderSize = 28;

    enum RecordType : DWORD
    {
        kRadioGroup = 1,
        kCheck = 2,
        kEdit = 3,
        kCombo = 4,
        kListSelection = 5,
        kTabSelection = 6,
        kComboList = 7,
    };

    // With `start`, room for the header goes first so that records can follow; to read, leave it clear.
    CDialogSaver(HWND dialog, DWORD dialogId, bool start);

    void SaveRadioGroup(int firstId, int lastId);
    void SaveCheck(int id);
    void SaveEdit(int id);
    void SaveCombo(int id);
    void SaveListSelection(int id);
    void SaveTabSelection(int id);
    void SaveComboList(int id, int maximum, bool currentFirst);

    bool WriteToRegistry(const char* key, const char* valueName);
    bool ReadFromRegistry(const char* key, const char* valueName);
    // Applies the buffer to the dialog; false when it is not this dialog's or ends early.
    bool Restore();

    const CDataBuffer& GetBuffer() const { return m_buffer; }
    void SetBuffer(const CDataBuffer& buffer) { m_buffer = buffer; }
    int GetRecordCount() const { return m_recordCount; }

private:
    void BeginRecord(RecordType type, int id);
    void AppendText(HWND control);
    void FillHeader();

    bool Read(DWORD& value);
    bool Skip(int count);
    bool RestoreRecord(DWORD type);
    void RestoreTab(HWND tab, int id, DWORD selection);

    HWND m_dialog;
    DWORD m_dialogId;
    DWORD m_recordCount = 0;
    CDataBuffer m_buffer;
    int m_readPosition = 0;
};
