/*
 * Keeps the installed dialogs in a file-local pointer; without one, Instance falls back to a
 * function-local CWidgetDialogs created on first use.
 */
#include "forms/CUserDialogs.h"

#include "forms/CWidgetDialogs.h"

namespace {
CUserDialogs* g_installed = nullptr;
}

CUserDialogs& CUserDialogs::Instance()
{
    if (g_installed)
        return *g_installed;
    static CWidgetDialogs widgetDialogs;
    return widgetDialogs;
}

CUserDialogs* CUserDialogs::SetInstance(CUserDialogs* dialogs)
{
    CUserDialogs* previous = g_installed;
    g_installed = dialogs;
    return previous;
}
