#pragma once

#include "forms/CUserDialogs.h"

// The real blocking dialogs: QMessageBox and QFileDialog instances without a
// parent, run modally. File dialogs are Qt's own widgets, never the
// platform's, so they behave alike everywhere (also headless).
class CWidgetDialogs : public CUserDialogs
{
public:
    int Ask(TIcon icon, const QString& caption, const QString& text,
            const QStringList& buttons, int defaultButton = 0,
            int escapeButton = -1) override;
    void Message(TIcon icon, const QString& caption, const QString& text) override;
    QString ChooseFile(TFileMode mode, const SFileDialogRequest& request,
                       QString* shownDirectory = nullptr) override;
};
