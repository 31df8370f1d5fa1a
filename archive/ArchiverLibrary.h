#pragma once

#include "platform/Object.h"

#include <cstdint>

class CFileFilterTemplate;

// The few settings that the archive engine reads while it works. The application copies them in from the
// configuration.
class CArchiverLibrary : public CObject
{
public:
    // The one value of the chunk settings that has the names of further parts guessed instead of asked for.
    static constexpr int kGuessPartNames = 1;

    bool GetLowercaseNames() const { return m_lowercaseNames; }
    void SetLowercaseNames(bool on) { m_lowercaseNames = on; }
    // Whether tar entries that look like text are marked as text.
    bool GetAutoDetectASCII() const { return m_autoDetectASCII; }
    void SetAutoDetectASCII(bool on) { m_autoDetectASCII = on; }
    int GetChunkSettings() const { return m_chunkSettings; }
    void SetChunkSettings(int settings) { m_chunkSettings = settings; }
    // Whether the display names of entries keep their extensions.
    bool GetShowExtensions() const { return m_showExtensions; }
    void SetShowExtensions(bool on) { m_showExtensions = on; }

    static std::uint32_t GetCompressMethodsOption(const CFileFilterTemplate& fileType);

private:
    bool m_lowercaseNames = false;
    bool m_autoDetectASCII = false;
    int m_chunkSettings = 0;
    bool m_showExtensions = false;
};

CArchiverLibrary* GetArchiverLibrary();
