// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web views of the document panes, built as the module the window loads after it is
// on screen: everything here that needs the web engine, and nothing else. A document set
// may come from anywhere, so its pages are read, never run: no script, and nothing loaded
// or opened in the pane from outside the set.
#include "common/document_path.h"
#include "ui/document_set_bounds.h"
#include "ui/document_views.h"

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <string>

namespace {

class DocumentPage;

// Every request of a page (its frames, stylesheets, pictures, and any a page could make):
// one outside the document set is refused. A page asks for its stylesheet, pictures and
// linked pages with the case written in it; in a document set whose names differ in case,
// those are found as the page itself was.
class DocumentRequests : public QWebEngineUrlRequestInterceptor {
  public:
    explicit DocumentRequests(DocumentPage* page);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

  private:
    DocumentPage* m_page;
};

// A page in a window of its own, which a link with a target asks for: its address is
// taken as a click on a link in the pane, and the page itself goes.
class LinkCatcher : public QWebEnginePage {
  public:
    explicit LinkCatcher(DocumentPage* page);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

  private:
    QPointer<DocumentPage> m_page;
};

class DocumentPage : public QWebEnginePage {
  public:
    DocumentPage(QWidget* pane, QuarnelDocumentPaneHooks hooks, QObject* parent)
        : QWebEnginePage(parent), m_pane(pane), m_hooks(hooks), m_requests(new DocumentRequests(this))
    {
        setUrlRequestInterceptor(m_requests);
        QWebEngineSettings* page = settings();
        // The bundled pages need no script; a page of another set runs none.
        page->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        page->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        page->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        page->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
        page->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
        page->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        // The engine would hand a click on an address of another scheme (mailto:, or any
        // a program registered) to the desktop itself, around the set's bounds.
        page->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        // A local page reaches nothing on the web, not even by a click's ping.
        page->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        page->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
        // Off, the engine refuses a local page every other local file, its own stylesheet
        // and the pages it links to among them; the requests are kept to the set instead.
        page->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    }

    const DocumentSetBounds& bounds() const { return m_bounds; }
    void setBounds(DocumentSetBounds bounds) { m_bounds = std::move(bounds); }
    DocumentRequests* requests() const { return m_requests; }

    void refuse(const QUrl& url) { m_hooks.refused(m_pane, url); }

    // A link the user followed: a document of the set is shown here, a web address goes to
    // the user's browser, anything else is refused.
    void followLink(const QUrl& url)
    {
        if (m_bounds.holds(url)) {
            m_hooks.followed(m_pane, url);
            load(url);
        } else if (DocumentSetBounds::opensOutside(url))
            m_hooks.openOutside(m_pane, url);
        else
            refuse(url);
    }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (type == NavigationTypeLinkClicked && !m_bounds.holds(url)) {
            followLink(url);
            return false;
        }
        // A frame, a redirect, a refresh or a form that leads out of the set.
        if (!m_bounds.admits(url)) {
            refuse(url);
            return false;
        }
        // A link to another document of the set, which the page goes to itself.
        if (type == NavigationTypeLinkClicked && isMainFrame)
            m_hooks.followed(m_pane, url);
        return true;
    }

    QWebEnginePage* createWindow(WebWindowType) override { return new LinkCatcher(this); }

  private:
    QWidget* m_pane;
    QuarnelDocumentPaneHooks m_hooks;
    DocumentRequests* m_requests; // a child of the page, so that it outlives the page's last request
    DocumentSetBounds m_bounds;
};

DocumentRequests::DocumentRequests(DocumentPage* page) : QWebEngineUrlRequestInterceptor(page), m_page(page)
{
}

void DocumentRequests::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QUrl requested = info.requestUrl();
    if (!m_page->bounds().admits(requested)) {
        info.block(true);
        m_page->refuse(requested);
        return;
    }
    if (!requested.isLocalFile())
        return;
    const QString path = requested.toLocalFile();
    const std::string found = quarnel::findFileIgnoringCase(QFile::encodeName(path).toStdString());
    if (found.empty())
        return;
    const QString foundPath = QFile::decodeName(QByteArray::fromStdString(found));
    if (foundPath == path)
        return;
    QUrl redirected = QUrl::fromLocalFile(foundPath);
    redirected.setQuery(requested.query(QUrl::FullyEncoded), QUrl::StrictMode);
    info.redirect(redirected);
}

LinkCatcher::LinkCatcher(DocumentPage* page) : QWebEnginePage(page->profile(), page), m_page(page)
{
    setUrlRequestInterceptor(page->requests());
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
}

bool LinkCatcher::acceptNavigationRequest(const QUrl& url, NavigationType, bool)
{
    // Not from within the engine's call: the page may load another document.
    QTimer::singleShot(0, m_page, [page = m_page, url] {
        if (page)
            page->followLink(url);
    });
    deleteLater();
    return false;
}

QWidget* makeView(QWidget* pane, QuarnelDocumentPaneHooks hooks)
{
    auto* view = new QWebEngineView(pane);
    view->setPage(new DocumentPage(pane, hooks, view));
    return view;
}

DocumentPage* pageOf(QWidget* view)
{
    return static_cast<DocumentPage*>(static_cast<QWebEngineView*>(view)->page());
}

void load(QWidget* view, const QUrl& url, const QString& root)
{
    pageOf(view)->setBounds(DocumentSetBounds(root));
    pageOf(view)->load(url);
}

void setHtml(QWidget* view, const QString& html)
{
    pageOf(view)->setBounds({});
    pageOf(view)->setHtml(html);
}

constexpr QuarnelDocumentViews Views{makeView, load, setHtml};

} // namespace

extern "C" __attribute__((visibility("default"))) const QuarnelDocumentViews* quarnel_document_views_v3()
{
    return &Views;
}
