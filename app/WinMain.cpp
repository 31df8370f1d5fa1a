#include "app/QuorlenApplication.h"
#include "framework/errors/TessaryException.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char*, int)
{
    InstallMemoryHandler();
    return g_application.RunMain(instance);
}
