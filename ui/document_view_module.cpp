// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web views of the document panes, built as the module the window loads after it is
// on screen: everything here that needs the web engine, and nothing else.
#include "common/document_path.h"
#include "ui/document_views.h"

#include <QFile>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <string>

namespace {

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
};

QWidget* makeView(QWidget* parent)
{
    auto* view = new QWebEngineView(parent);
    // A child of the page, so that it outlives the page's last request.
    view->page()->setUrlRequestInterceptor(new CaseInsensitiveLocalFiles(view->page()));
    return view;
}

void load(QWidget* view, const QUrl& url)
{
    static_cast<QWebEngineView*>(view)->load(url);
}

void setHtml(QWidget* view, const QString& html)
{
    static_cast<QWebEngineView*>(view)->setHtml(html);
}

constexpr QuarnelDocumentViews Views{makeView, load, setHtml};

} // namespace

extern "C" __attribute__((visibility("default"))) const QuarnelDocumentViews* quarnel_document_views_v1()
{
    return &Views;
}
