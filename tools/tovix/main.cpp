#include "CPlayerWindow.h"
#include "CPublishedFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// "tovix --list FILE": prints the title, the pages, the files and the
// built-in pictures of a published file instead of showing it (for scripts
// and tests), one line each; when the file holds more than the player keeps,
// a line "pages not listed: N" (files, builtins) counts the rest. A file that
// cannot be read gives exit status 1 and the reason on standard error.
int List(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.size() != 3) {
        err << "usage: tovix [--list] FILE\n";
        return 2;
    }
    CPublishedFile file;
    QString error;
    if (!file.Open(arguments.at(2), &error)) {
        err << "tovix: " << error << '\n';
        return 1;
    }
    out << "title: " << file.Title() << '\n';
    const QList<CPublishedFile::SPage> pages = file.Pages();
    for (const CPublishedFile::SPage& page : pages)
        out << "page: " << page.m_Kind << ' ' << page.m_Prefix << '\n';
    if (file.UnlistedPages() > 0)
        out << "pages not listed: " << file.UnlistedPages() << '\n';
    const QList<CPublishedFile::SEntry> entries = file.Entries();
    for (const CPublishedFile::SEntry& entry : entries)
        out << "file: " << entry.m_Name << ' ' << entry.m_Size << '\n';
    if (file.UnlistedEntries() > 0)
        out << "files not listed: " << file.UnlistedEntries() << '\n';
    const QList<CPublishedFile::SBuiltIn> builtIns = file.BuiltIns();
    for (const CPublishedFile::SBuiltIn& builtIn : builtIns)
        out << "builtin: " << builtIn.m_Target << ' ' << builtIn.m_Name << '\n';
    if (file.UnlistedBuiltIns() > 0)
        out << "builtins not listed: " << file.UnlistedBuiltIns() << '\n';
    // A listing cut short (a full disk, a closed pipe) is no listing.
    out.flush();
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int code = errno;
        err << "tovix: cannot write the listing: " << QString::fromLocal8Bit(std::strerror(code)) << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--list") == 0)
        return List(argc, argv);

    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    CPlayerWindow window;
    window.Load(arguments.size() > 1 ? arguments.at(1) : QString());
    window.show();
    return app.exec();
}
