/*
 * Copies an entry's answers up front, so that filters can ask and tell without touching the entry
 * itself. Setters change the copy and note that they were called.
 */
#include "framework/filters/EntryStandIn.h"

CEntryStandIn::CEntryStandIn(const CTessaryFile& entry)
    : m_name(entry.GetName()), m_path(entry.GetPath('\\')), m_slashPath(entry.GetPath('/')),
      m_size(entry.GetSize()), m_sizeKnown(entry.IsSizeKnown()),
      m_crc(entry.GetCRC() ? entry.GetCRC()->Clone() : nullptr), m_text(entry.IsText()),
      m_attributes(entry.GetAttributes()), m_time(entry.GetTime())
{
}

// Passes on only what was really set, so untouched values of the entry are not overwritten. The
// checksum is moved out, so this works once.
void CEntryStandIn::Replay(CTessaryFile& entry)
{
    if (m_sizeSet)
        entry.SetSize(m_size);
    if (m_crcSet)
        entry.SetCRC(std::move(m_crc));
    if (m_textSet)
        entry.SetText(m_text);
}

void CEntryStandIn::SetSize(FileSize size)
{
    m_size = size;
    m_sizeSet = true;
}

void CEntryStandIn::SetCRC(std::unique_ptr<CCRCValue> value)
{
    m_crc = std::move(value);
    m_crcSet = true;
}

void CEntryStandIn::SetText(bool text)
{
    m_text = text;
    m_textSet = true;
}
