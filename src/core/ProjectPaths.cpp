/*
 * Splits a path at its last separator, using "/" and falling back to "\" only when no "/" occurs:
 * "a\b/c\d" splits at the "/" into "a\b" and "c\d".
 */
#include "core/ProjectPaths.h"

namespace {

int LastSeparator(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 ? slash : path.lastIndexOf(QLatin1Char('\\'));
}

} // namespace

QString FileNameOfPath(const QString& path)
{
    const int position = LastSeparator(path);
    return position < 0 ? path : path.mid(position + 1);
}

QString DirNameOfPath(const QString& path)
{
    const int position = LastSeparator(path);
    return position < 0 ? QString() : path.left(position);
}
