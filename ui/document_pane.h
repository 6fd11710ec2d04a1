// A pane that shows one document of the document set by its address: a browser engine
// behind Navigate(address), resolving the program's Windows-style addresses here.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;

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

    // Starts to load the document and returns at once; an address that leads nowhere
    // shows a short page naming it. Nothing is reported back. The stylesheets, pictures
    // and linked pages a local document asks for are found ignoring case as it was.
    void Navigate(const QString& address);

    // Shows a page the program made (its address and URL empty, nothing found).
    void showPage(const QString& html);
    QString page() const { return m_page; } // the page last shown by showPage, until Navigate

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

    QWebEngineView* view() const { return m_view; }

  private:
    QWebEngineView* m_view;
    QString m_address;
    QString m_page;
    ResolvedAddress m_resolved;
    QString m_notFoundMessage;
    bool m_notFoundWithAddress = true;
};
