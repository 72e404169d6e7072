#pragma once

#include <QString>

// One "Page" entry of a project's "Config" element: where a page window stood
// in the workspace and how it was shown when the project was saved.
struct SPageConfig
{
    enum TState
    {
        StateNormal = 0,
        StateHidden = 1,
        StateMinimized = 2
    };

    QString Name;
    int X = 0;
    int Y = 0;
    int State = StateNormal;
};
