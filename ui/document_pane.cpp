// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/document_pane.h"
#include "common/document_path.h"
#include "common/install_paths.h"
#include "ui/document_set_bounds.h"
#include "ui/document_views.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <utility>

// The web engine draws through a GL context shared with the program's windows. A program
// linked with the engine makes it while it constructs its application, before any window
// can show; one that loads the engine later sets it first, as the engine then expects.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

// The local file a path names, its folder and file names matched ignoring case; empty
// when there is none.
QString findIgnoringCase(const QString& path)
{
    const std::string found = quarnel::findFileIgnoringCase(QFile::encodeName(path).toStdString());
    return found.empty() ? QString() : QFile::decodeName(QByteArray::fromStdString(found));
}

QOpenGLContext* sharedContext = nullptr;

void deleteSharedContext()
{
    if (qt_gl_global_share_context() == sharedContext)
        qt_gl_set_global_share_context(nullptr);
    delete sharedContext;
    sharedContext = nullptr;
}

void shareGlContexts()
{
    if (qt_gl_global_share_context())
        return;
    sharedContext = new QOpenGLContext;
    sharedContext->setFormat(QSurfaceFormat::defaultFormat());
    // Where no GL context can be made (no GPU driver, a virtual display), the pages are drawn
    // in software: said so at once, the engine does not try GL first and warn that it failed.
    if (!sharedContext->create() && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    qt_gl_set_global_share_context(sharedContext);
    qAddPostRoutine(deleteSharedContext);
}

// The engine writes to the error output what a user would take for failures: a dump of its
// settings at every start, and the GPU's lost-context errors of pages that are closing or
// drawn again. Neither is one; a developer who wants them names the log level or the
// logging rule, which then holds.
void quietenWebEngine()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags.trimmed() + " --log-level=3").trimmed());
}

struct LoadedViews {
    const QuarnelDocumentViews* views = nullptr;
    QString failure;        // why the module cannot be used, when it cannot
    bool reinstall = false; // whether installing the program again would mend it
};

LoadedViews loadViews()
{
    const std::string folder = quarnel::runningProgramFolder();
    // Never a module found from the current folder, which may hold anything.
    if (folder.empty())
        return {nullptr, QString::fromUtf8(quarnel::ProgramFolderUnknown.data(),
                                           qsizetype(quarnel::ProgramFolderUnknown.size()))};
    shareGlContexts();
    quietenWebEngine();
    const std::string path = (std::filesystem::path(folder) / QUARNEL_WEB_MODULE).lexically_normal().string();
    const QString shownPath = QFile::decodeName(QByteArray::fromStdString(path));
    // Never closed: Qt does not expect to be unloaded before the process ends.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* error = dlerror();
        QString reason = error ? QString::fromLocal8Bit(error) : QStringLiteral("unknown reason");
        if (!reason.contains(shownPath))
            reason = shownPath + QStringLiteral(": ") + reason;
        return {nullptr, QStringLiteral("the web part cannot be loaded: ") + reason, true};
    }
    auto* entry = reinterpret_cast<QuarnelDocumentViewsEntry*>(dlsym(module, DocumentViewsSymbol));
    if (!entry)
        return {nullptr,
                shownPath + QStringLiteral(" is not the web part of this program (it has no ") +
                    QLatin1String(DocumentViewsSymbol) + QLatin1Char(')'),
                true};
    return {entry(), {}};
}

// Loaded by the first pane that needs a view, once for the process.
const LoadedViews& documentViews()
{
    static const LoadedViews loaded = loadViews();
    return loaded;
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

DocumentPane::OutsideLinkOpener& outsideLinkOpener()
{
    static DocumentPane::OutsideLinkOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

void paneRefused(QWidget* pane, const QUrl& url)
{
    emit static_cast<DocumentPane*>(pane)->requestRefused(url);
}

void paneFollowed(QWidget* pane, const QUrl& url)
{
    emit static_cast<DocumentPane*>(pane)->linkFollowed(url);
}

void paneOpensOutside(QWidget*, const QUrl& url)
{
    if (outsideLinkOpener())
        outsideLinkOpener()(url);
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

DocumentPane::OutsideLinkOpener DocumentPane::setOutsideLinkOpener(OutsideLinkOpener opener)
{
    return std::exchange(outsideLinkOpener(), std::move(opener));
}

void DocumentPane::Navigate(const QString& address)
{
    m_page.reset();
    m_address = address;
    m_addressRoot = m_root;
    m_resolved = resolveDocumentAddress(address);
    // A document outside the set (through a link, say) is not one of its documents.
    if (m_resolved.found && !DocumentSetBounds(m_addressRoot).holds(m_resolved.url))
        m_resolved = {};
    m_navigated = true;
    if (m_view)
        showDocument();
}

void DocumentPane::showDocument()
{
    const bool hadStop = tabStop();
    if (m_page)
        m_views->setHtml(m_view, *m_page);
    else if (m_resolved.found)
        m_views->load(m_view, m_resolved.url, m_addressRoot);
    else
        m_views->setHtml(m_view,
                         notFoundPage(m_notFoundMessage, m_notFoundWithAddress ? m_address : QString()));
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
    const LoadedViews& loaded = documentViews();
    if (!loaded.views) {
        // The window works on without its documents, and says why they are missing.
        qWarning("quarnel: the document panes cannot show documents: %s", qPrintable(loaded.failure));
        auto* missing = new QLabel(
            loaded.reinstall
                ? tr("The documents cannot be shown: %1. Reinstall Quarnel to see them.").arg(loaded.failure)
                : tr("The documents cannot be shown: %1.").arg(loaded.failure),
            this);
        missing->setObjectName(objectName() + QStringLiteral("Missing"));
        missing->setTextFormat(Qt::PlainText);
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        delete layout()->replaceWidget(m_placeholder, missing);
        delete m_placeholder;
        m_placeholder = missing;
        return;
    }
    m_views = loaded.views;
    m_view = m_views->make(this, {paneRefused, paneOpensOutside, paneFollowed});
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
