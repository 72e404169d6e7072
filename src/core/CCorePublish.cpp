// The publish and preview pipeline of the controller: script generation, text
// export and the generator's configuration (thin members over the standalone
// classes), then the generator run itself, its output, its end and the player.
#include "core/CCore.h"

#include "core/CCompilerConfig.h"
#include "core/CPublishCommands.h"
#include "core/CPublishRun.h"
#include "core/CScriptGenerator.h"
#include "core/CTextFileWriter.h"
#include "core/CTextPagesExport.h"
#include "core/ProjectPaths.h"
#include "forms/CProgressDialog.h"
#include "forms/CUserDialogs.h"
#include "pages/CPage.h"
#include "pages/TPageType.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QProcess>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTime>

namespace {

QString Now()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
}

// A log line built first and then translated as a whole.
QString TranslateWhole(const QString& text)
{
    const QByteArray source = text.toUtf8();
    return QCoreApplication::translate("CCore", source.constData(), "log");
}

// The page kind of an open page window, from its class.
TPageType PageTypeOf(const CPage* page)
{
    static const struct
    {
        const char* m_Class;
        TPageType m_Type;
    } kinds[] = {
        {"CPageIntro", PAGE_INTRODUCTION}, {"CPageMenu", PAGE_MENU},
        {"CPageLink", PAGE_LINKS},         {"CPageText", PAGE_TEXT},
        {"CPageReadMe", PAGE_READ_ME},     {"CPageGallery", PAGE_GALLERY},
        {"CPageChapters", PAGE_CHAPTERS},  {"CPageVideo", PAGE_VIDEO},
        {"CPagePreview", PAGE_PREVIEW},
    };
    for (const QMetaObject* meta = page->metaObject(); meta; meta = meta->superClass()) {
        for (const auto& kind : kinds) {
            if (qstrcmp(meta->className(), kind.m_Class) == 0)
                return kind.m_Type;
        }
    }
    return PAGE_NONE;
}

// The project name: the file name of the project path with every ".zkp"
// removed, whatever its case.
QString ProjectName(const QString& projectPath)
{
    return FileNameOfPath(projectPath).remove(QStringLiteral(".zkp"), Qt::CaseInsensitive);
}

const char* const ScriptFileName = "zkvconfig.xq";

} // namespace

// ---- Script generator, text export, configuration ---------------------------

QStringList CCore::GenerateScriptLines()
{
    QDomDocument doc;
    QList<CScriptGenerator::SPage> pages;
    for (CPage* page : std::as_const(m_PageWindows)) {
        const QString name = page->GetName();
        pages.append({name, PageTypeOf(page), page->ToXML(&doc, name, true, QString())});
    }
    QStringList tabOrder;
    emit GetTabOrders(&tabOrder);
    return CScriptGenerator::GenerateScriptLines(m_ProjectOptions, m_ProjectPath, pages, tabOrder);
}

void CCore::FlattenElement(const QDomElement& element, QStringList* out, QString prefix)
{
    CScriptGenerator::FlattenElement(element, out, prefix);
}

QDomElement CCore::MakeCallElement(QDomDocument* doc, QString text)
{
    return CScriptGenerator::MakeCallElement(doc, text);
}

bool CCore::ExportTextPages(QString tmpDir, QStringList* lines)
{
    QString failure;
    const bool written = CTextPagesExport::ExportTextPages(tmpDir, lines, &failure);
    if (!written)
        PublishLog(failure);
    return written;
}

bool CCore::WriteTextFile(QString path, QString text)
{
    QString reason;
    const bool written = CTextFileWriter::WriteTextFile(path, text, &reason);
    if (!written)
        NoteWriteFailure(path, reason);
    return written;
}

bool CCore::AppendTextFile(QString path, QString text)
{
    QString reason;
    const bool written = CTextFileWriter::AppendTextFile(path, text, &reason);
    if (!written)
        NoteWriteFailure(path, reason);
    return written;
}

bool CCore::WriteLines(QString path, QStringList lines)
{
    QString reason;
    const bool written = CTextFileWriter::WriteLines(path, lines, &reason);
    if (!written)
        NoteWriteFailure(path, reason);
    return written;
}

void CCore::NoteWriteFailure(const QString& path, const QString& reason)
{
    const QString text = tr("Could not write %1: %2", "log").arg(path, reason);
    qWarning().noquote() << text;
    if (!m_BatchLogPath.isEmpty() && path == m_BatchLogPath) {
        // The batch log cannot hold its own failure: it is said at the end.
        if (m_BatchLogError.isEmpty())
            m_BatchLogError = reason;
        return;
    }
    PublishLog(text);
}

bool CCore::WriteCompilerConfig(QString base, bool publish, QStringList* lines,
                                QStringList* sources, QStringList* targets)
{
    const CCompilerConfig::SResult result = CCompilerConfig::WriteCompilerConfig(
        base, publish, m_ProjectOptions, m_ProjectPath, m_ToolsDir, *lines, sources, targets);
    m_OutputDir = result.m_OutputDirectory;
    if (!result.m_Written && !result.m_Error.isEmpty())
        PublishLog(result.m_Error);
    return result.m_Written;
}

// ---- The pipeline ------------------------------------------------------------

void CCore::ResetBatchState()
{
    m_BatchLog = false;
    m_PowerOff = false;
    m_BatchLogPath.clear();
    m_BatchList = QStringList{QString()};
}

void CCore::SltProjectPreview()
{
    ResetBatchState();
    Publish(false);
}

void CCore::SltProjectPublish()
{
    ResetBatchState();
    Publish(true);
}

void CCore::PublishLog(const QString& text)
{
    if (!m_LogView)
        return;
    // As plain text: the generator's lines may hold "<" and "&" (paths,
    // messages) that the text edit's append would take for markup.
    QTextDocument* document = m_LogView->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (!document->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
    m_LogView->ensureCursorVisible();
}

void CCore::PublishBatchLine(const QString& text, const QString& end)
{
    if (m_BatchLog)
        AppendTextFile(m_BatchLogPath, QStringLiteral("   - ") + text + end);
}

void CCore::PublishStep(const QString& text)
{
    if (m_ProgressDialog)
        m_ProgressDialog->SetStep(text);
    PublishLog(text);
    PublishBatchLine(text, QStringLiteral("\n"));
}

void CCore::ClosePublishProgress()
{
    if (!m_ProgressDialog)
        return;
    // Deleted later: this may run inside one of the dialog's own signals.
    CProgressDialog* dialog = m_ProgressDialog;
    m_ProgressDialog = nullptr;
    dialog->disconnect(this);
    dialog->hide();
    dialog->deleteLater();
}

void CCore::Publish(bool publish)
{
    if (!m_Open)
        return;
    // One run at a time: the modal progress window normally sees to that.
    if (m_GeneratorProcess && m_GeneratorProcess->IsRunning())
        return;

    if (m_LogView)
        m_LogView->clear();
    m_LogHidden = m_LogDock && !m_LogDock->isVisible();
    if (m_LogHidden)
        m_LogDock->show();

    ClosePublishProgress();
    m_ProgressDialog = new CProgressDialog(nullptr, nullptr, true,
                                           Qt::Dialog | Qt::CustomizeWindowHint
                                               | Qt::WindowTitleHint);
    connect(m_ProgressDialog, &CProgressDialog::Abort, this, &CCore::SltProgressAborted);

    if (publish) {
        PublishLog(TranslateWhole(QStringLiteral("Publish process started at ") + Now()));
        m_ProgressDialog->SetCaption(tr("Please wait", "progress dialog"));
        m_ProgressDialog->SetMessage(tr("Current project is being published.\nThis window will "
                                        "close automatically when publish is done.",
                                        "progress dialog"));
    } else {
        PublishLog(tr("Preview process started", "log"));
        m_ProgressDialog->SetCaption(tr("Preview", "progress dialog"));
        m_ProgressDialog->SetMessage(tr("Building Preview of current project.\nThis window will "
                                        "close automatically when preview is ready.",
                                        "progress dialog"));
    }
    m_ProgressDialog->show();

    if (m_ProjectPath.isEmpty()) {
        // The error box and the file dialog are not to open on top of (and
        // under the modal grip of) a window saying the project is being
        // published; it shows again once there is a file to publish.
        m_ProgressDialog->hide();
        CUserDialogs::Instance().Error(tr("Error", "error dialog"),
                                       tr("Save project first.", "error dialog"));
        SltProjectSaveAs();
        if (m_ProjectPath.isEmpty()) {
            PublishLog(tr("Process aborted (critical error): project needs to be saved.", "log"));
            ClosePublishProgress();
            return;
        }
        if (m_ProgressDialog)
            m_ProgressDialog->show();
    }

    PublishStep(tr("Initialisation", "log"));

    const QString outputDir = DirNameOfPath(m_ProjectPath) + QStringLiteral("/published/");
    QDir().mkpath(outputDir);
    const QString name = ProjectName(m_ProjectPath);
    if (publish)
        PublishLog(TranslateWhole(QStringLiteral("Publish directory: ") + outputDir));

    PublishStep(tr("Retrieving project data", "log"));
    QStringList lines = GenerateScriptLines();

    if (m_ProgressDialog)
        m_ProgressDialog->SetStep(tr("Formatting data", "log"));
    const QString tmpDir = m_ToolsDir + QStringLiteral("tmp/");
    QDir().mkpath(tmpDir);

    const QString step1 = tr("Formatting data (step 1)", "log");
    PublishLog(step1);
    PublishBatchLine(step1, QStringLiteral("\n"));
    bool ok = ExportTextPages(tmpDir, &lines);

    const QString step2 = tr("Formatting data (step 2)", "log");
    PublishLog(step2);
    PublishBatchLine(step2, QStringLiteral("\n"));
    QStringList sources;
    QStringList targets;
    const QString configPath = m_ToolsDir + name + QStringLiteral(".vdnrc");
    if (ok)
        ok = WriteCompilerConfig(m_ToolsDir + name, publish, &lines, &sources, &targets);

    if (publish)
        CCompilerConfig::RewriteFileNames(&lines, sources, targets);

    const QString step3 = tr("Formatting data (step 3)", "log");
    PublishLog(step3);
    PublishBatchLine(step3, QStringLiteral("\n"));

    const QString scriptPath = m_ToolsDir + QLatin1String(ScriptFileName);
    if (ok && WriteLines(scriptPath, lines)) {
        m_Publish = publish;
        if (m_GeneratorProcess) {
            // The previous run may be the one whose end is being handled.
            m_GeneratorProcess->disconnect(this);
            m_GeneratorProcess->deleteLater();
        }
        m_GeneratorProcess = new CPublishRun(this);
        m_GeneratorProcess->SetRunFiles({scriptPath, configPath});
        connect(m_GeneratorProcess, &CPublishRun::ReadyReadLines, this,
                &CCore::SltPublishProcessStdout);
        connect(m_GeneratorProcess, &CPublishRun::Finished, this, &CCore::SltPublishProcessEnded);
        m_GeneratedFile.clear();

        PublishStep(tr("Generating with vdnrc", "log"));
        const SProcessCommand command
            = CPublishCommands::GeneratorCommand(m_ToolsDir, configPath, m_ViewerSystemDir);
        if (m_GeneratorProcess->Start(command))
            return;

        // The run has removed the script and the configuration.
        const QString failed = tr("Process aborted (critical error): vdnrc call failed", "log");
        PublishLog(failed);
        PublishLog(command.m_Program + QStringLiteral(": ") + m_GeneratorProcess->ErrorString());
        PublishBatchLine(failed, QStringLiteral("\n"));
        CUserDialogs::Instance().Error(tr("Error", "error dialog"),
                                       tr("Can't start vdnrc.", "error dialog"));
        ClosePublishProgress();
        return;
    }

    QFile::remove(configPath);
    const QString failed = tr("Process aborted (critical error): unable to write config file.", "log");
    PublishLog(failed);
    PublishBatchLine(failed, QStringLiteral("\n"));
    CUserDialogs::Instance().Error(tr("Error", "error dialog"),
                                   tr("Could not write config file.", "error dialog"));
    ClosePublishProgress();
}

void CCore::SltPublishProcessStdout()
{
    if (!m_GeneratorProcess)
        return;
    while (m_GeneratorProcess->CanReadLine()) {
        const QString line = m_GeneratorProcess->ReadLine();
        if (m_ProgressDialog)
            m_ProgressDialog->SetDetail(line);
        PublishLog(line);
        QString file;
        if (CPublishRun::GeneratedFileOfLine(line, &file))
            m_GeneratedFile = file;
    }
}

bool CCore::StartPlayer()
{
    PublishLog(tr("Seeking for Tovix", "log"));
    const SProcessCommand command = CPublishCommands::PlayerCommand(
        m_PlayerDir, m_ApplicationDir, m_GeneratedFile, m_OutputDir, m_ViewerSystemDir);
    // Detached: the player runs on by itself and outlives the editor.
    QProcess player;
    player.setProgram(command.m_Program);
    player.setArguments(command.m_Arguments);
    player.setWorkingDirectory(command.m_WorkingDirectory);
    player.setProcessEnvironment(command.m_Environment);
    player.setStandardInputFile(QProcess::nullDevice());
    if (player.startDetached()) {
        PublishLog(tr("Preview process successfully terminated.", "log"));
        return true;
    }
    PublishLog(tr("Can't show preview: unable to start Tovix.", "log"));
    CUserDialogs::Instance().Error(tr("Error", "error dialog"),
                                   tr("Can't start Tovix for preview.", "error dialog"));
    return false;
}

void CCore::SltPublishProcessEnded()
{
    if (!m_GeneratorProcess)
        return;
    // Lines still waiting (the last one may have had no line end).
    SltPublishProcessStdout();

    // The run is over, so its window ("This window will close automatically
    // when publish is done") goes before any question or error box, which
    // would otherwise open on top of it and under its modal grip.
    if (m_ProgressDialog)
        m_ProgressDialog->hide();

    // The run has removed the script and the configuration file it wrote.
    bool hideLog = false;
    if (!m_GeneratorProcess->Succeeded()) {
        const QString failed = tr("Process aborted (critical error): vdnrc did not work properly", "log");
        PublishLog(failed + QStringLiteral(" (exit status ")
                   + QString::number(m_GeneratorProcess->ExitCode()) + QStringLiteral(")."));
        PublishBatchLine(failed, QStringLiteral("\n\n"));
    } else {
        bool viewFile = !m_Publish;
        hideLog = true;
        if (m_Publish) {
            PublishLog(TranslateWhole(QStringLiteral("Publish process successfully terminated at ")
                                      + Now()));
            PublishBatchLine(tr("Publish process successfully terminated", "log"),
                             QStringLiteral("\n\n"));
            if (m_Batch)
                ++m_BatchPublished;
            if (!m_Batch) {
                viewFile = CUserDialogs::Instance().Ask(
                               CUserDialogs::IconQuestion, tr("Publish", "publish dialog"),
                               tr("Project published.\n\nView with Tovix ?", "publish dialog"),
                               {tr("Yes", "dialog yes"), tr("No", "dialog no")}, 0, 1)
                           == 0;
            }
        }
        if (viewFile) {
            if (m_GeneratedFile.isEmpty()) {
                // Without the generator's word on its file there is nothing to show.
                PublishLog(tr("Can't show preview: vdnrc named no generated file.", "log"));
                hideLog = false;
            } else {
                hideLog = StartPlayer();
            }
        }
    }

    if (hideLog && m_LogHidden && m_LogView && m_LogDock)
        m_LogDock->hide();

    ClosePublishProgress();
    m_Batch = false;
    BatchStep(false);
}

void CCore::SltProgressAborted()
{
    if (m_GeneratorProcess)
        m_GeneratorProcess->Kill();
    m_Aborted = true;
}
