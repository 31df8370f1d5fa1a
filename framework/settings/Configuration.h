#pragma once

#include "framework/settings/DirectoryController.h"

struct WindowSize
{
    // Leaves the size to the system.
    static constexpr int kDefault = std::numeric_limits<int>::min();

    int width = kDefault;
    int height = kDefault;

    bool operator==(const WindowSize&) const = default;
};

struct TempDirectorySetting
{
    CString directory;
    int option = 0;
};

// The user's settings. The values live in the registry alone and are read at each use, so they need no
// object; one that is missing or of the wrong type gives its default.
class CConfiguration : public CObject
{
public:
    static constexpr const char* kSection = "Settings";

    CDirectoryController* GetOpenDirectoryController() { return &m_open; }
    CDirectoryController* GetAddDirectoryController() { return &m_add; }
    CDirectoryController* GetExtractDirectoryController() { return &m_extract; }
    void SaveDirectories() const;

    static TempDirectorySetting GetTempDirectory();
    static void SetTempDirectory(const CString& directory, int option);

    // General

    static bool GetExpertMode() { return GetInt("ExpertMode", false); }
    static bool GetConfirmDeletes() { return GetInt("ConfirmDeletes", true); }
    static bool GetConfirmReplace() { return GetInt("ConfirmReplace", true); }
    static bool GetBeepAfterOps() { return GetInt("BeepAfterOps", true); }
    static bool GetLowercaseNames() { return GetInt("LowercaseNames", true); }
    static bool GetAssociateFiles() { return GetInt("AssociateFiles", false); }
    static bool GetAutoDetectASCII() { return GetInt("AutoDetectASCII", true); }
    static int GetShowExtensions() { return GetInt("ShowExtensions", 2); }
    static int GetStartupOptions();
    static int GetDragDropCompress() { return GetInt("DragDropCompress", 0); }
    static bool GetVerifySave() { return GetInt("VerifySave", false); }
    static int GetOpenSubarchives() { return GetInt("OpenSubarchives", 1); }
    static int GetChunkSettings() { return GetInt("ChunkSettings", 1); }

    // What dialogs remember

    static int GetCompressLevel() { return GetInt("CompressLevel", 2); }
    static void SetCompressLevel(int value) { SetInt("CompressLevel", value); }
    // Which of the chosen method's level names was taken, beside the method's own level above.
    static int GetCompressLevelName() { return GetInt("CompressLevelName", 0); }
    static void SetCompressLevelName(int value) { SetInt("CompressLevelName", value); }
    static int GetAddAction() { return GetInt("AddAction", 0); }
    static void SetAddAction(int value) { SetInt("AddAction", value); }
    static int GetFilter() { return GetInt("Filter", 0); }
    static void SetFilter(int value) { SetInt("Filter", value); }
    static int GetNewSelection() { return GetInt("NewSelection", 0); }
    static void SetNewSelection(int value) { SetInt("NewSelection", value); }
    static CString GetLastIconFile() { return GetString("LastIconFile"); }
    static void SetLastIconFile(const CString& text) { SetString("LastIconFile", text); }

    // New windows

    static bool GetAddOnNew() { return GetInt("AddOnNew", true); }
    static void SetAddOnNew(bool on) { SetInt("AddOnNew", on); }
    static int GetNewDetail() { return GetInt("NewDetail", 0); }
    static void SetNewDetail(int value) { SetInt("NewDetail", value); }
    static int GetNewConfiguration() { return GetInt("NewConfiguration", 0); }
    static void SetNewConfiguration(int value) { SetInt("NewConfiguration", value); }
    static int GetNewViewOptions() { return GetInt("NewViewOptions", 0); }
    static void SetNewViewOptions(int value) { SetInt("NewViewOptions", value); }
    static int GetSplitterWidth() { return GetInt("SplitterWidth", 150); }
    static void SetSplitterWidth(int value) { SetInt("SplitterWidth", value); }
    static CString GetFontName();
    static void SetFontName(const CString& text) { SetString("FontName", text); }
    static int GetFontSize();
    static void SetFontSize(int value) { SetInt("FontSize", value); }
    static WindowSize GetWindowSize();
    static void SetWindowSize(int width, int height);

    // Other programs

    static int GetViewerSettings() { return GetInt("ViewerSettings", 0); }
    static int GetViewDlgSelection() { return GetInt("ViewDlgSelection", 0); }
    static void SetViewDlgSelection(int value) { SetInt("ViewDlgSelection", value); }
    static CString GetViewDlgName() { return GetString("ViewDlgName"); }
    static void SetViewDlgName(const CString& text) { SetString("ViewDlgName", text); }
    static CString GetVirusName() { return GetString("VirusName", "MSAV.EXE"); }
    static CString GetVirusCommandLine() { return GetString("VirusCommandLine", "*.* /P"); }
    static bool GetVirusMinimized() { return GetInt("VirusMinimized", true); }
    static bool GetEnableIEAutoLoad() { return GetInt("EnableIEAutoLoad", true); }
    static bool GetEnableNetscapeAutoLoad() { return GetInt("EnableNetscapeAutoLoad", true); }
    static CString GetAutoLoadDirectory() { return GetString("AutoLoadDirectory"); }

    // Toolbars

    static bool GetLargeToolbar() { return GetInt("LargeToolbar", true); }
    static void SetLargeToolbar(bool on) { SetInt("LargeToolbar", on); }
    static bool GetShowTooltips() { return GetInt("ShowTooltips", true); }
    static void SetShowTooltips(bool on) { SetInt("ShowTooltips", on); }
    static bool GetShowShortcuts() { return GetInt("ShowShortcuts", false); }
    static void SetShowShortcuts(bool on) { SetInt("ShowShortcuts", on); }

private:
    static int GetInt(const char* name, int defaultValue);
    static void SetInt(const char* name, int value);
    static CString GetString(const char* name, const CString& defaultText = {});
    static void SetString(const char* name, const CString& text);

    CDirectoryController m_open{"OpenDirectory", nullptr};
    CDirectoryController m_add{"AddDirectory", &m_open};
    CDirectoryController m_extract{"ExtractDirectory", &m_open};
};

// After the registry's root has been set.
void CreateConfiguration();
void DestroyConfiguration();
// Null outside these two.
CConfiguration* GetConfiguration();
