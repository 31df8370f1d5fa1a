#pragma once

#include "framework/checksums/CRCBase.h"
#include "framework/files/TessaryFile.h"

#include <optional>

// What the filters of a chain see of their entry while they run on another thread: the entry's answers as
// they were when the chain was handed over, and what the filters tell it, kept until the entry can take it on
// the thread that owns it.
class CEntryStandIn : public CTessaryFile
{
public:
    // On the entry's own thread.
    explicit CEntryStandIn(const CTessaryFile& entry);

    // Gives the entry what the filters told the stand-in.
    void Replay(CTessaryFile& entry);

    CString GetName() const override { return m_name; }
    CString GetPath(char separator) const override { return separator == '/' ? m_slashPath : m_path; }
    FileSize GetSize() const override { return m_size; }
    void SetSize(FileSize size) override;
    bool IsSizeKnown() const override { return m_sizeKnown; }
    const CCRCValue* GetCRC() const override { return m_crc.get(); }
    void SetCRC(std::unique_ptr<CCRCValue> value) override;
    bool IsText() const override { return m_text; }
    void SetText(bool text) override;
    UINT GetAttributes() const override { return m_attributes; }
    CTime GetTime() const override { return m_time; }

private:
    CString m_name;
    CString m_path;
    CString m_slashPath;
    FileSize m_size;
    bool m_sizeKnown;
    std::unique_ptr<CCRCValue> m_crc;
    bool m_text;
    UINT m_attributes;
    CTime m_time;

    bool m_sizeSet = false;
    bool m_crcSet = false;
    bool m_textSet = false;
};
