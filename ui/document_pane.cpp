#include "ui/document_pane.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

// The path with its components matched to existing entries ignoring case; empty when
// none fits. Two folders may differ only in case ("Soil Series", "soil series"), so every
// matching entry is tried, the exact spelling first.
QString findIgnoringCase(const QString& base, const QStringList& parts, int index)
{
    if (index == parts.size())
        return base;
    const QString& part = parts[index];
    QDir dir(base);
    QStringList candidates;
    if (QFileInfo::exists(dir.filePath(part)))
        candidates << part;
    if (part != QLatin1String(".") && part != QLatin1String("..")) {
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries)
            if (entry != part && entry.compare(part, Qt::CaseInsensitive) == 0)
                candidates << entry;
    }
    for (const QString& candidate : candidates) {
        const QString found = findIgnoringCase(dir.filePath(candidate), parts, index + 1);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString findIgnoringCase(const QString& path)
{
    if (QFileInfo(path).isFile())
        return path;
    const bool absolute = path.startsWith('/');
    return findIgnoringCase(absolute ? QStringLiteral("/") : QDir::currentPath(),
                            path.split('/', Qt::SkipEmptyParts), 0);
}

QString notFoundPage(const QString& message, const QString& address)
{
    const QString shownAddress =
        address.isEmpty() ? QString() : QStringLiteral("<br><code>%1</code>").arg(address.toHtmlEscaped());
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
                          "body{font-family:sans-serif;font-size:10pt;color:#444;margin:6px}"
                          "code{word-break:break-all}</style></head><body><p>%1%2</p></body></html>")
        .arg(message.toHtmlEscaped(), shownAddress);
}

} // namespace

ResolvedAddress resolveDocumentAddress(const QString& address)
{
    QString path = address.trimmed();
    path.replace('\\', '/');
    if (path.isEmpty())
        return {};
    const QUrl asUrl(path, QUrl::StrictMode);
    const QString scheme = asUrl.scheme().toLower();
    if (asUrl.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return {asUrl, true};
    if (asUrl.isValid() && scheme == QLatin1String("file"))
        path = asUrl.toLocalFile();
    const QString local = findIgnoringCase(path);
    if (local.isEmpty() || !QFileInfo(local).isFile())
        return {};
    return {QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath()), true};
}

DocumentPane::DocumentPane(const QString& objectName, QWidget* parent)
    : QWidget(parent), m_view(new QWebEngineView(this)),
      m_notFoundMessage(tr("This document is not in the document set:"))
{
    setObjectName(objectName);
    m_view->setObjectName(objectName + QStringLiteral("View"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void DocumentPane::Navigate(const QString& address)
{
    m_address = address;
    m_resolved = resolveDocumentAddress(address);
    if (m_resolved.found)
        m_view->load(m_resolved.url);
    else
        m_view->setHtml(notFoundPage(m_notFoundMessage, m_notFoundWithAddress ? address : QString()));
}
