// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/document_pane.h"
#include "common/document_path.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWindow>

#include <string>

namespace {

// The local file a path names, its folder and file names matched ignoring case; empty
// when there is none.
QString findIgnoringCase(const QString& path)
{
    const std::string found = quarnel::findFileIgnoringCase(QFile::encodeName(path).toStdString());
    return found.empty() ? QString() : QFile::decodeName(QByteArray::fromStdString(found));
}

// A page asks for its stylesheet, pictures and linked pages with the case written in it;
// in a document set whose names differ in case, those are found as the page itself was.
class CaseInsensitiveLocalFiles : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl requested = info.requestUrl();
        if (!requested.isLocalFile())
            return;
        const QString path = requested.toLocalFile();
        const QString found = findIgnoringCase(path);
        if (found.isEmpty() || found == path)
            return;
        QUrl redirected = QUrl::fromLocalFile(found);
        redirected.setQuery(requested.query(QUrl::FullyEncoded), QUrl::StrictMode);
        info.redirect(redirected);
    }
};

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
    if (local.isEmpty())
        return {};
    return {QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath()), true};
}

DocumentPane::DocumentPane(const QString& objectName, QWidget* parent)
    : QWidget(parent), m_placeholder(new QWidget(this)),
      m_notFoundMessage(tr("This document is not in the document set:"))
{
    setObjectName(objectName);
    // The colour of an empty page, and nothing else: no focus, no text.
    m_placeholder->setAutoFillBackground(true);
    m_placeholder->setBackgroundRole(QPalette::Base);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_placeholder);
    // The window this pane will be in is not known yet; its first exposure is watched for
    // among all the application's events, until the view is asked for.
    qApp->installEventFilter(this);
}

void DocumentPane::Navigate(const QString& address)
{
    m_page.reset();
    m_address = address;
    m_resolved = resolveDocumentAddress(address);
    m_navigated = true;
    if (m_view)
        showDocument();
}

void DocumentPane::showDocument()
{
    const bool hadStop = tabStop();
    if (m_page)
        m_view->setHtml(*m_page);
    else if (m_resolved.found)
        m_view->load(m_resolved.url);
    else
        m_view->setHtml(notFoundPage(m_notFoundMessage, m_notFoundWithAddress ? m_address : QString()));
    // The view makes the widget that shows the page, and sets it as its focus proxy, with
    // its first document.
    if (!hadStop && tabStop())
        emit tabStopCreated(tabStop());
}

QWidget* DocumentPane::tabStop() const
{
    return m_view ? m_view->focusProxy() : nullptr;
}

bool DocumentPane::event(QEvent* event)
{
    // Shown in, or moved into, a window that is already on screen.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        if (const QWindow* shown = window()->windowHandle(); shown && shown->isExposed())
            createViewWhenShown();
    return QWidget::event(event);
}

bool DocumentPane::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == window()->windowHandle() &&
        static_cast<QWindow*>(watched)->isExposed())
        createViewWhenShown();
    return QWidget::eventFilter(watched, event);
}

void DocumentPane::createViewWhenShown()
{
    if (m_viewRequested)
        return;
    m_viewRequested = true;
    qApp->removeEventFilter(this);
    // From the event loop, after the exposed window has been painted.
    QTimer::singleShot(0, this, &DocumentPane::createView);
}

void DocumentPane::createView()
{
    m_view = new QWebEngineView(this);
    // A child of the page, so that it outlives the page's last request.
    m_view->page()->setUrlRequestInterceptor(new CaseInsensitiveLocalFiles(m_view->page()));
    m_view->setObjectName(objectName() + QStringLiteral("View"));
    delete layout()->replaceWidget(m_placeholder, m_view);
    delete m_placeholder;
    m_placeholder = nullptr;
    if (m_navigated)
        showDocument();
}

void DocumentPane::showPage(const QString& html)
{
    m_address.clear();
    m_resolved = {};
    m_page = html;
    m_navigated = true;
    if (m_view)
        showDocument();
}
