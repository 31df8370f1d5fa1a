#include "framework/filters/DetachedChain.h"

namespace
{

// The one entry that the filters report to, or null.
CTessaryFile* FindEntry(const CFilterManager& chain, bool& several)
{
    CTessaryFile* found = nullptr;
    several = false;
    for (CFilter* filter : chain.GetFilters())
    {
        // ReplaceEntry is used as a getter here: the entry is taken out and put straight back.
        CTessaryFile* entry = filter->ReplaceEntry(nullptr);
        filter->ReplaceEntry(entry);
        if (entry && found && entry != found)
            several = true;
        if (entry)
            found = entry;
    }
    return found;
}

} // namespace

bool CDetachedChain::CanDetach(CIOStream& stream)
{
    auto* chain = dynamic_cast<CFilterManager*>(&stream);
    if (!chain || !chain->IsWritable() || !chain->CanDeferBaseWrites() || chain->GetFilters().empty())
        return false;
    bool several = false;
    FindEntry(*chain, several);
    return !several;
}

CDetachedChain::CDetachedChain(CFilterManager& chain) : m_chain(&chain)
{
    bool several = false;
    m_entry = FindEntry(chain, several);
    if (m_entry)
    {
        m_standIn = MakeRef<CEntryStandIn>(*m_entry);
        for (CFilter* filter : chain.GetFilters())
        {
            // A filter that had no entry stays without one.
            if (filter->ReplaceEntry(nullptr))
                filter->ReplaceEntry(m_standIn);
        }
    }
    chain.DeferBaseWrites();
}

CDetachedChain::~CDetachedChain()
{
    if (!m_joined)
        RestoreEntries();
}

void CDetachedChain::Rejoin()
{
    // Set first, so that the destructor does not restore the entries a second time.
    m_joined = true;
    RestoreEntries();
    // The entry gets its size, checksum and text flag before the base stream receives the kept
    // bytes.
    if (m_standIn)
        m_standIn->Replay(*m_entry);
    m_chain->ResumeBaseWrites();
}

void CDetachedChain::RestoreEntries()
{
    if (!m_standIn)
        return;
    for (CFilter* filter : m_chain->GetFilters())
    {
        if (filter->ReplaceEntry(nullptr))
            filter->ReplaceEntry(m_entry);
    }
}
