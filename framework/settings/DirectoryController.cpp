/*
 * Picks the folder a dialog starts in: the last one used, the fixed one or, in mode None, whatever
 * the fallback picks, which may ask its own fallback in turn. ChangeToDirectory sets the working
 * directory before the dialog, and RememberCurrentDirectory reads it back afterwards; the registry
 * learns of it at the next Save.
 */
#include "framework/settings/DirectoryController.h"

#include "framework/registry/Registry.h"
#include "platform/os/File.h"

namespace
{

constexpr const char* kModeValue = "Mode";
constexpr const char* kFixedValue = "Directory";
constexpr const char* kLastValue = "LastDirectory";

} // namespace

CDirectoryController::CDirectoryController(const char* section, CDirectoryController* fallback)
    : m_section(section), m_fallback(fallback),
      m_mode(static_cast<DirectoryMode>(g_registry.GetInt(section, kModeValue, 0))),
      m_fixedDirectory(g_registry.GetString(section, kFixedValue)),
      m_lastDirectory(g_registry.GetString(section, kLastValue))
{
}

void CDirectoryController::Save() const
{
    g_registry.WriteInt(m_section, kModeValue, static_cast<int>(m_mode));
    g_registry.WriteString(m_section, kFixedValue, m_fixedDirectory);
    g_registry.WriteString(m_section, kLastValue, m_lastDirectory);
}

void CDirectoryController::ChangeToDirectory() const
{
    // With mode None and no fallback the working directory stays as it is.
    if (m_mode != DirectoryMode::None)
        os::SetWorkingDirectory(m_mode == DirectoryMode::LastUsed ? m_lastDirectory : m_fixedDirectory);
    else if (m_fallback)
        m_fallback->ChangeToDirectory();
}

void CDirectoryController::RememberCurrentDirectory()
{
    // Kept in every mode, so that a later switch to LastUsed finds a folder.
    m_lastDirectory = os::GetWorkingDirectory();
    if (m_mode == DirectoryMode::None && m_fallback)
        m_fallback->RememberCurrentDirectory();
}
