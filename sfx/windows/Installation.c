#include "sfx/windows/Installation.h"

#include "sfx/engine/Extraction.h"
#include "sfx/engine/Settings.h"
#include "sfx/engine/Text.h"
#include "sfx/engine/UserInterface.h"
#include "sfx/windows/Program.h"
#include "sfx/windows/TempNames.h"

void GetPresetDestination(char* destination)
{
    const char* preset = "";
    if (g_destinationKind == SFX_DEST_TEMP)
    {
        GetTempDirectory(destination);
        if (*destination)
            return;
    }
    if (g_destinationKind == SFX_DEST_TEMP || g_destinationKind == SFX_DEST_OWN_DIR)
        preset = g_ownDirectory;
    if (g_destinationKind == SFX_DEST_PATH)
        preset = SettingsString(SFX_STR_DIRECTORY);
    CopyText(destination, preset, DESTINATION_CAPACITY);
}

static void RunSetupCommand(const char* command, const char* waitTarget, char* destination)
{
    /* Without its backslash "C:" would not be the root. An empty destination is the current directory. */
    AppendSeparator(destination, DESTINATION_CAPACITY);
    if (*destination && !ChangeDirectory(destination))
        return;
    EnableWindow(g_mainDialog, FALSE);
    if (!RunAndWait(command, waitTarget))
        FatalMessageId(IDS_SFX_INSTALL_FAILED);
    EnableWindow(g_mainDialog, TRUE);
}

void Install(void)
{
    const char* command = SettingsString(SFX_STR_COMMAND);
    int overwrite = g_settingsFlags & SFX_OVERWRITE;
    int madeTempDirectory = 0;
    char startDirectory[PATH_CAPACITY];
    char destination[DESTINATION_CAPACITY];

    GetCurrentPath(startDirectory);
    if (g_settingsFlags & SFX_ALLOW_DIR_CHANGE)
    {
        *destination = 0;
        GetDlgItemText(g_mainDialog, IDC_SFX_DESTINATION, destination, DESTINATION_CAPACITY);
        overwrite = IsDlgButtonChecked(g_mainDialog, IDC_SFX_OVERWRITE);
    }
    else
        GetPresetDestination(destination);
    if (!*destination && g_destinationKind == SFX_DEST_NEW_TEMP)
        madeTempDirectory = CreateTempDirectory(destination);

    RepaintMainDialog();
    ExtractAll(destination, overwrite);
    if (*command)
        RunSetupCommand(command, SettingsString(SFX_STR_WAIT_MODULE), destination);
    ChangeDirectory(startDirectory);
    if (madeTempDirectory && (g_settingsFlags & SFX_DELETE_TEMP))
        DeleteTree(destination);
}
