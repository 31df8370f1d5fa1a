#include "platform/Messages.h"

#include "platform/os/Resources.h"

#include <utility>

namespace
{

MessageBoxHandler g_handler = [](const char* text, UINT type, UINT) {
    return os::ShowMessageBox(text, type);
};

} // namespace

int AfxMessageBox(const char* text, UINT type, UINT helpId)
{
    return g_handler(text, type, helpId);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    return std::exchange(g_handler, handler);
}
