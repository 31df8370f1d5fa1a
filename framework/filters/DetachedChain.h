#pragma once

#include "framework/filters/EntryStandIn.h"
#include "framework/filters/FilterManager.h"

// A chain that writes, handed to another thread: its filters report to a stand-in for their entry, and what
// they write is kept in memory. From the constructor to Rejoin, only Write and CloseFilters may be called, by
// one thread at a time, and nothing else may use the chain; the constructor, Rejoin and the destructor run on
// the thread that owns the entry.
class CDetachedChain
{
public:
    // Whether the stream is a chain whose filters can run apart: one that writes, whose filters all report to
    // one entry.
    static bool CanDetach(CIOStream& stream);

    explicit CDetachedChain(CFilterManager& chain);
    CDetachedChain(const CDetachedChain&) = delete;
    CDetachedChain& operator=(const CDetachedChain&) = delete;
    // Gives the filters their entry back, if Rejoin did not; what they told the stand-in is lost.
    ~CDetachedChain();

    void Write(const BYTE* data, int length) { m_chain->Write(data, length); }
    void CloseFilters() { m_chain->CloseFilters(); }

    // The entry learns what its filters told the stand-in, and the base stream gets the bytes they wrote.
    void Rejoin();

private:
    void RestoreEntries();

    CRefPtr<CFilterManager> m_chain;
    CTessaryFile* m_entry = nullptr;
    CRefPtr<CEntryStandIn> m_standIn;
    bool m_joined = false;
};
