// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/document_set_bounds.h"

#include "common/document_path.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Settles which addresses belong to a document set and what its pages may load or hand to the
// browser. The constructor turns a root into a resolved folder or a web address, or leaves both
// unset, and then nothing is held. Membership is tested against whichever is set, and the rule for
// loading widens that test. Folder and requested files go through the same case mending and link
// resolving, so real paths are compared.
QString slashed(const QString& address)
{
    QString text = address.trimmed();
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}

bool isWebScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

std::string encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The file a file: address leads to as the system will open it: its case mended where the
// file exists so, then resolved through its links; empty for a file on another host.
std::string resolvedLocalFile(const QUrl& url)
{
    if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == QLatin1String("localhost")))
        return {};
    const std::string path = encoded(url.toLocalFile());
    const std::string found = quarnel::findFileIgnoringCase(path);
    // A path that matches no file goes on as written instead of being dropped here.
    return quarnel::resolvedPath(found.empty() ? path : found);
}

} // namespace

DocumentSetBounds::DocumentSetBounds(const QString& root)
{
    const QString text = slashed(root);
    if (text.isEmpty())
        return;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && isWebScheme(scheme)) {
        QUrl web = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::NormalizePathSegments);
        // The closing slash keeps the prefix test in holds() to whole folder names: root path
        // "/docs" becomes "/docs/", which "/docs/a.htm" matches but "/docs-old/a.htm" does not.
        if (!web.path().endsWith(QLatin1Char('/')))
            web.setPath(web.path() + QLatin1Char('/'));
        if (!web.host().isEmpty())
            m_web = web;
        return;
    }
    const QString folder = url.isValid() && scheme == QLatin1String("file") ? url.toLocalFile() : text;
    // Never a folder that the current folder would decide.
    if (!folder.startsWith(QLatin1Char('/')))
        return;
    m_folder = quarnel::resolvedPath(quarnel::findFolderIgnoringCase(encoded(folder)));
}

bool DocumentSetBounds::holds(const QUrl& url) const
{
    if (isLocal()) {
        const std::string file = resolvedLocalFile(url);
        return !file.empty() && quarnel::liesWithin(file, m_folder);
    }
    if (isWeb()) {
        // Without this, "/docs/../x.htm" would pass the prefix test for "/docs/"; normalized, it
        // is "/x.htm" and fails.
        const QUrl asked = url.adjusted(QUrl::NormalizePathSegments);
        // Default ports are filled in, so an http address with port 80 written out matches a root
        // without one.
        return asked.scheme() == m_web.scheme() && asked.host() == m_web.host() &&
               asked.port(m_web.scheme() == QLatin1String("https") ? 443 : 80) ==
                   m_web.port(m_web.scheme() == QLatin1String("https") ? 443 : 80) &&
               asked.path().startsWith(m_web.path());
    }
    return false;
}

bool DocumentSetBounds::admits(const QUrl& url) const
{
    const QString scheme = url.scheme();
    // Comes before the set is asked, because setHtml() delivers its content as a data: address
    // while the bounds hold nothing.
    if (scheme == QLatin1String("data") || scheme == QLatin1String("about"))
        return true;
    if (isWeb() && isWebScheme(scheme))
        return true;
    return holds(url);
}

bool DocumentSetBounds::opensOutside(const QUrl& url)
{
    return url.isValid() && isWebScheme(url.scheme());
}

QString documentFolderOf(const QString& address)
{
    const QString text = slashed(address);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && isWebScheme(scheme))
        return url.adjusted(QUrl::RemoveFilename | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    if (url.isValid() && scheme == QLatin1String("file"))
        return QFileInfo(url.toLocalFile()).path();
    // A plain "/srv/docs/a.htm" gives "/srv/docs"; a bare "a.htm" gives ".", a relative root that
    // DocumentSetBounds takes as holding nothing.
    return QFileInfo(text).path();
}
