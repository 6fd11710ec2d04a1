// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pane that shows one document of the document set by its address: a browser engine
// behind Navigate(address), resolving the program's Windows-style addresses here. The
// engine starts only once the pane's window is on screen, so windows appear without
// waiting for it.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

struct QuarnelDocumentViews;

// Where an address leads: a web address, an existing local file, or nothing.
struct ResolvedAddress {
    QUrl url; // empty when nothing was found
    bool found = false;
};

// Backslashes become slashes; http and https load as web addresses; a local path that
// does not exist as written is looked up again ignoring the case of each folder and
// file name (quarnel::findFileIgnoringCase), since a document set copied from a
// case-insensitive disk mixes cases.
ResolvedAddress resolveDocumentAddress(const QString& address);

class DocumentPane : public QWidget {
    Q_OBJECT
  public:
    explicit DocumentPane(const QString& objectName, QWidget* parent = nullptr);

    // The document set that the addresses given to Navigate from now on belong to (the
    // DataPath, see DocumentSetBounds). Its pages show only what lies in it: an address
    // outside it leads nowhere, whatever a page asks for outside it is refused
    // (requestRefused), and a link out of it opens in the user's browser, never in the pane.
    // Until it is set the pane holds no set, and no address leads anywhere.
    void setDocumentRoot(const QString& root) { m_root = root; }
    QString documentRoot() const { return m_root; }

    // Starts to load the document and returns at once; an address that leads nowhere
    // shows a short page naming it. Nothing is reported back. The stylesheets, pictures
    // and linked pages a local document asks for are found ignoring case as it was.
    // Before the view exists the address is kept, and the last one given is shown then.
    // No page runs a script.
    void Navigate(const QString& address);

    // Shows a page the program made (its address and URL empty, nothing found); it loads
    // nothing but what is written in it.
    void showPage(const QString& html);
    // The page last shown by showPage, until Navigate.
    QString page() const { return m_page.value_or(QString()); }

    QString address() const { return m_address; } // as last given to Navigate
    QUrl url() const { return m_resolved.url; }   // what it led to
    bool found() const { return m_resolved.found; }

    // The line shown when an address leads nowhere, followed by the address unless the
    // pane is too small for it.
    void setNotFoundMessage(const QString& message, bool withAddress = true)
    {
        m_notFoundMessage = message;
        m_notFoundWithAddress = withAddress;
    }

    // The browser view (a QWebEngineView), named objectName() + "View": nullptr until the
    // window the pane is in has first been exposed (the pane shows a plain placeholder till
    // then), since the first view starts the web engine, which holds the thread for a while.
    // Where the web part cannot be loaded, it stays nullptr, and the pane says why.
    QWidget* view() const { return m_view; }

    // What Tab stops at for this pane: the widget the view shows its page in, which the
    // view makes with its first document; nullptr before.
    QWidget* tabStop() const;

    // What a link out of the document set is handed to: QDesktopServices::openUrl, the
    // user's browser, unless replaced (tests replace it, so that no browser starts). Returns
    // the one it replaces.
    using OutsideLinkOpener = std::function<void(const QUrl&)>;
    static OutsideLinkOpener setOutsideLinkOpener(OutsideLinkOpener opener);

  signals:
    // tabStop() has just been made.
    void tabStopCreated(QWidget* stop);
    // The page shown asked for `url`, or to go there, and was refused: it is outside the
    // document set.
    void requestRefused(const QUrl& url);
    // The user followed a link of the page shown to `url`, another document of its set, which
    // the pane now shows (address() stays the one last given to Navigate).
    void linkFollowed(const QUrl& url);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Makes the view from the event loop once the pane's window is exposed.
    void createViewWhenShown();
    void createView();
    void showDocument();

    QWidget* m_placeholder = nullptr;
    const QuarnelDocumentViews* m_views = nullptr;
    QWidget* m_view = nullptr;
    bool m_viewRequested = false;
    bool m_navigated = false;
    QString m_root;
    QString m_address;
    QString m_addressRoot; // the set m_address belongs to
    std::optional<QString> m_page;
    ResolvedAddress m_resolved;
    QString m_notFoundMessage;
    bool m_notFoundWithAddress = true;
};
