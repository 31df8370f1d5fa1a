#include "framework/settings/Configuration.h"

#include "framework/registry/Registry.h"
#include "platform/os/CodePage.h"

#include <cstdio>

namespace
{

std::unique_ptr<CConfiguration> g_configuration;

} // namespace

void CreateConfiguration()
{
    g_configuration = std::make_unique<CConfiguration>();
}

void DestroyConfiguration()
{
    g_configuration.reset();
}

CConfiguration* GetConfiguration()
{
    return g_configuration.get();
}

void CConfiguration::SaveDirectories() const
{
    m_open.Save();
    m_add.Save();
    m_extract.Save();
}

TempDirectorySetting CConfiguration::GetTempDirectory()
{
    return {GetString("TempDirectory"), GetInt("TempDirectoryOption", 0)};
}

void CConfiguration::SetTempDirectory(const CString& directory, int option)
{
    SetString("TempDirectory", directory);
    SetInt("TempDirectoryOption", option);
}

int CConfiguration::GetStartupOptions()
{
    return GetInt("StartupOptions", os::IsJapaneseLocale() ? 0 : 3);
}

CString CConfiguration::GetFontName()
{
    return GetString("FontName", LoadResourceString(IDS_DEFAULT_FONT));
}

int CConfiguration::GetFontSize()
{
    return GetInt("FontSize", os::IsJapaneseLocale() ? 10 : 8);
}

WindowSize CConfiguration::GetWindowSize()
{
    UINT width;
    UINT height;
    if (std::sscanf(GetString("WindowSize"), "%08X %08X", &width, &height) != 2)
        return {};
    return {static_cast<int>(width), static_cast<int>(height)};
}

void CConfiguration::SetWindowSize(int width, int height)
{
    SetString("WindowSize", FormatText("%08X %08X", width, height));
}

int CConfiguration::GetInt(const char* name, int defaultValue)
{
    return g_registry.GetInt(kSection, name, defaultValue);
}

void CConfiguration::SetInt(const char* name, int value)
{
    g_registry.WriteInt(kSection, name, value);
}

CString CConfiguration::GetString(const char* name, const CString& defaultText)
{
    return g_registry.GetString(kSection, name, defaultText);
}

void CConfiguration::SetString(const char* name, const CString& text)
{
    g_registry.WriteString(kSection, name, text);
}
