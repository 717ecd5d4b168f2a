/*
 * HelpBrowser serves "chm:" URLs from the archive it references and turns clicked links into pages
 * of the file or into desktop launches. HelpViewer is a Form that pairs that browser with a
 * contents tree. The static showTopic opens the file when needed, loads the viewer through
 * forms::get, and lets openFile and openTopic fill the tree and set the page. The browser holds a
 * reference to the viewer's m_archive, so the assignment in openFile changes what it reads without
 * rebuilding it. sourceChanged keeps the tree's selection on the page shown.
 */
#include "ui/HelpViewer.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/MsgBox.h"
#include "ui/Forms.h"
#include "ui/WindowStyle.h"
#include "platform/ShellWord.h"

namespace {
const QString kScheme = QStringLiteral("chm");
constexpr int kTopicRole = Qt::UserRole;
}  // namespace

HelpBrowser::HelpBrowser(const ChmArchive& archive, QWidget* parent)
    : QTextBrowser(parent), m_archive(archive) {
    // With both off, every click reaches followLink instead of QTextBrowser's own navigation.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

// Splits at the first '#': "b.htm#sec2" gives scheme chm, path normalise("b.htm") and fragment
// "sec2"; without a fragment none is set.
QUrl HelpBrowser::topicUrl(const QString& path) {
    QUrl url;
    url.setScheme(kScheme);
    const QString normal = ChmArchive::normalise(path.section(QLatin1Char('#'), 0, 0));
    url.setPath(normal);
    const QString fragment = path.section(QLatin1Char('#'), 1);
    if (!fragment.isEmpty()) url.setFragment(fragment);
    return url;
}

// Any other scheme, or a path the archive does not hold, gives an empty QVariant, so nothing is
// loaded. Pages and style sheets are decoded to text, and everything else, such as pictures, is
// returned as raw bytes.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() != kScheme) return {};
    const QByteArray data = m_archive.read(name.path());
    if (data.isNull()) return {};
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
        return decodeHelpText(data);
    return data;
}

QUrl HelpBrowser::linkTarget(const QUrl& link) const {
    const QString text = link.toString();
    // Everything after the first "::" is taken as a path inside this file, so
    // "ms-its:x.chm::/t.htm" becomes topicUrl("/t.htm") and the file name before it is dropped.
    if (text.contains(QLatin1String("::"))) return topicUrl(text.mid(text.indexOf(QLatin1String("::")) + 2));
    // Absolute links of another scheme give an invalid URL, which sends followLink on to its web
    // and mail check; relative ones are resolved against the current page.
    if (!link.isRelative() && link.scheme() != kScheme) return {};
    const QUrl target = source().resolved(link);
    return target.scheme() == kScheme ? target : QUrl();
}

void HelpBrowser::followLink(const QUrl& link) {
    const QUrl target = linkTarget(link);
    if (target.isValid()) {
        // The same page (an anchor jump) or a page the archive holds opens; any other target
        // inside the file does nothing.
        if (target.path() == source().path() || m_archive.contains(target.path())) setSource(target);
        return;
    }
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(link);
}

HelpViewer::HelpViewer() {
    setWindowTitle(QStringLiteral("Quorend Help"));
    resize(960, 680);

    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("helpContents"));
    m_tree->setHeaderHidden(true);
    m_tree->setAccessibleName(QStringLiteral("Contents"));
    m_browser = new HelpBrowser(m_archive);
    m_browser->setObjectName(QStringLiteral("helpPage"));
    m_browser->setAccessibleName(QStringLiteral("Help topic"));

    // The contents tree starts at 240 pixels and the page at 720, and on resizing the page takes
    // three times the tree's share.
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(m_tree);
    split->addWidget(m_browser);
    split->setStretchFactor(1, 3);
    split->setSizes({240, 720});
    auto* layout = new QHBoxLayout(client());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setObjectName(QStringLiteral("helpToolBar"));
    bar->setMovable(false);
    QAction* back = bar->addAction(QStringLiteral("Back"), m_browser, &QTextBrowser::backward);
    back->setObjectName(QStringLiteral("helpBack"));
    back->setShortcut(QKeySequence::Back);
    // Back and Forward start disabled and follow the browser's backwardAvailable and
    // forwardAvailable signals.
    back->setEnabled(false);
    QAction* forward = bar->addAction(QStringLiteral("Forward"), m_browser, &QTextBrowser::forward);
    forward->setObjectName(QStringLiteral("helpForward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    // An empty topic makes openTopic open the file's default topic.
    QAction* home = bar->addAction(QStringLiteral("Home"), this, [this] { openTopic({}); });
    home->setObjectName(QStringLiteral("helpHome"));
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { selectContentsEntry(url); });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QString topic = item->data(0, kTopicRole).toString();
        if (!topic.isEmpty()) openTopic(topic);
    });
    // Forwarding the click to itemActivated makes a single click open a topic, just as activation
    // does.
    connect(m_tree, &QTreeWidget::itemClicked, m_tree, &QTreeWidget::itemActivated);
}

bool HelpViewer::showTopic(const QString& helpFile, const QString& topic) {
    // Read the file before any window appears: an unreadable one shows nothing.
    HelpViewer* viewer = forms::ifLoaded<HelpViewer>();
    const QString wanted = QFileInfo(helpFile).absoluteFilePath();
    // The loaded viewer is reused only for the same absolute path, and only while that file still
    // exists; otherwise the archive is opened again, and every failure check runs before
    // forms::get, so a failure creates no window.
    if (!viewer || viewer->helpFile() != wanted || !QFileInfo(wanted).isFile()) {
        const ChmArchive archive(helpFile);
        if (archive.failure() == ChmArchive::Failure::Damaged) {
            MsgBox(QStringLiteral("The help file %1 is damaged and cannot be shown.")
                       .arg(quoted(wanted)),
                   MsgIcon::Exclamation);
            return false;
        }
        if (archive.failure() == ChmArchive::Failure::NoReader) {
            MsgBox(QStringLiteral("The help cannot be shown: its reader %1 cannot be started.")
                       .arg(quoted(ChmArchive::readerProgram())),
                   MsgIcon::Exclamation);
            return false;
        }
        // A missing file or a non-help file ends here silently, with false.
        if (!archive.isOpen() || archive.defaultTopic().isEmpty()) return false;
        viewer = forms::get<HelpViewer>();
        viewer->openFile(archive);
    }
    viewer->openTopic(topic);
    showModelessOrOnTop(viewer);
    return true;
}

void HelpViewer::openFile(const ChmArchive& archive) {
    m_archive = archive;
    // The history is cleared so that Back cannot lead to pages of the previous file; m_newFile
    // makes the next openTopic reload.
    m_browser->clearHistory();
    m_newFile = true;
    // An untitled file keeps whatever title the window already has.
    if (!m_archive.title().isEmpty()) setWindowTitle(m_archive.title());
    fillContents();
}

void HelpViewer::openTopic(const QString& topic) {
    const QString page = ChmArchive::normalise(topic.section(QLatin1Char('#'), 0, 0));
    // The page part before '#' decides: an empty topic or one the archive lacks falls back to the
    // default topic, while a found one keeps its fragment.
    const QUrl url = HelpBrowser::topicUrl(!topic.isEmpty() && m_archive.contains(page) ? topic
                                                                                     : m_archive.defaultTopic());
    m_browser->setSource(url);
    // Another help file may hold a page of the same path as the one shown.
    if (m_newFile) m_browser->reload();
    m_newFile = false;
}

QString HelpViewer::currentTopic() const {
    const QUrl url = m_browser->source();
    // Empty when the page shown is not a "chm:" URL.
    return url.scheme() == kScheme ? url.path() : QString();
}

void HelpViewer::fillContents() {
    m_tree->clear();
    // Recursion needs the named std::function, since a lambda cannot call itself. Entries without
    // a local path become headings that open nothing, and a nameless entry shows its path.
    const std::function<void(const QVector<HelpTopic>&, QTreeWidgetItem*)> add =
        [&](const QVector<HelpTopic>& topics, QTreeWidgetItem* parent) {
            for (const HelpTopic& t : topics) {
                auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
                item->setText(0, t.name.isEmpty() ? t.local : t.name);
                if (!t.local.isEmpty()) item->setData(0, kTopicRole, t.local);
                add(t.children, item);
            }
        };
    add(m_archive.contents(), nullptr);
    m_tree->expandAll();
    // A file without contents hides the tree and leaves the whole width to the page.
    m_tree->setVisible(m_tree->topLevelItemCount() > 0);
}

void HelpViewer::selectContentsEntry(const QUrl& url) {
    if (url.scheme() != kScheme) return;
    const QString shown = url.path();
    // Selects the first entry whose page matches case-insensitively, ignoring fragments; with no
    // match the selection stays as it was. The blocker keeps the tree's signals quiet while the
    // selection changes.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const QString topic = (*it)->data(0, kTopicRole).toString();
        if (!topic.isEmpty() &&
            ChmArchive::normalise(topic.section(QLatin1Char('#'), 0, 0)).compare(shown, Qt::CaseInsensitive) == 0) {
            const QSignalBlocker block(m_tree);
            m_tree->setCurrentItem(*it);
            return;
        }
    }
}
