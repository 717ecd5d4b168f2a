#pragma once
// The help window: shows the pages of a compiled help file (.chm) with its
// table of contents, follows links between its pages, and goes back and
// forward through the pages visited.

#include <QTextBrowser>
#include <QUrl>

#include "ui/ChmArchive.h"
#include "ui/Form.h"

class QTreeWidget;
class QTreeWidgetItem;

// A text browser whose pages, pictures and style sheets come from a help
// file. Page addresses are "chm:" URLs whose path is the page's path inside
// the file; nothing outside the file is ever loaded.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(const ChmArchive& archive, QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

    static QUrl topicUrl(const QString& path);
    // The page a link leads to, resolved against the page shown; invalid when
    // it leads out of the help file.
    QUrl linkTarget(const QUrl& link) const;
    // Follows a link: pages of the help file open here, web and mail
    // addresses in the desktop's own programs, anything else is ignored.
    void followLink(const QUrl& link);

private:
    const ChmArchive& m_archive;
};

class HelpViewer : public Form {
    Q_OBJECT
public:
    HelpViewer();

    // Opens the help window on `helpFile` at `topic`, or at the file's
    // default topic when the topic is empty or not in the file. Returns false,
    // and shows nothing, when the file is missing or not a help file; a
    // damaged file (its reader crashed or hung) is reported in a message.
    static bool showTopic(const QString& helpFile, const QString& topic = {});

    // The help file shown and the path of the page on screen ("/a/b.htm").
    QString helpFile() const { return m_archive.path(); }
    QString currentTopic() const;
    HelpBrowser* browser() const { return m_browser; }
    QTreeWidget* contentsTree() const { return m_tree; }

private:
    void openFile(const ChmArchive& archive);
    void openTopic(const QString& topic);
    void fillContents();
    void selectContentsEntry(const QUrl& shown);

    ChmArchive m_archive;
    HelpBrowser* m_browser;
    QTreeWidget* m_tree;
    bool m_newFile = false;
};
