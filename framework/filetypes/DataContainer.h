#pragma once

class CFileFilter;

// Base of the models in memory that a file filter reads into and writes from. It does not own its filter.
class CDataContainer
{
public:
    virtual ~CDataContainer() = default;

    CFileFilter* GetFilter() const { return m_filter; }
    void SetFilter(CFileFilter* filter) { m_filter = filter; }

private:
    CFileFilter* m_filter = nullptr;
};
