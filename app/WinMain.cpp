#include "app/QuorlenApplication.h"
#include "framework/errors/TessaryException.h"

// The program's one application object lives here, so that the tests that link the program's library can make
// their own.
CQuorlenApplication g_application;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char*, int)
{
    InstallMemoryHandler();
    return g_application.RunMain(instance);
}
