#pragma once

#include "platform/Types.h"

#include <memory>
#include <span>

namespace os
{

// A whole file in memory, for reading, until the last copy of the view is gone.
class CFileView
{
public:
    CFileView() = default;
    // Empty when the file cannot be read.
    explicit CFileView(const char* path);

    std::span<const BYTE> GetBytes() const { return {m_data.get(), m_data ? m_size : 0}; }

private:
    std::shared_ptr<const BYTE[]> m_data;
    std::size_t m_size = 0;
};

} // namespace os
