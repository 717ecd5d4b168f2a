#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <QApplication>
#include <QTest>

#include "accounts/frmLogin.h"
#include "accounts/frmSignUp.h"
#include "grading/frmResBrief.h"
#include "setup/FrmSettings.h"
#include "setup/frmMode.h"
#include "common/ProgramFixture.h"
#include "ui/ChmArchive.h"
#include "ui/Commands.h"
#include "ui/Forms.h"
#include "ui/HelpViewer.h"

namespace {

// The sanitizer build reads the help reader's reports (ui/ChmArchive);
// elsewhere its error output goes nowhere.
#ifdef QUOREND_SANITIZE
constexpr bool kReadsReaderReports = true;
#else
constexpr bool kReadsReaderReports = false;
#endif

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A small help file compiled from sources written here: a default topic that
// links to a page in a sub-folder and shows a picture, the licence topic in
// the Windows code page, and a table of contents.
QString buildHelpFile(const QString& dir) {
    const QString chmcmd = QStandardPaths::findExecutable("chmcmd");
    if (chmcmd.isEmpty()) return {};
    writeFile(dir + "/help.hhp",
              "[OPTIONS]\r\nCompiled file=Quorend.chm\r\nContents file=toc.hhc\r\n"
              "Default topic=welcome.htm\r\nTitle=Quorend Help\r\n\r\n[FILES]\r\n"
              "welcome.htm\r\nsoftware_license_agreement.htm\r\nsub/page.htm\r\nimages/logo.png\r\n");
    writeFile(dir + "/welcome.htm",
              "<html><head><title>Welcome</title></head><body><h1>Welcome to Quorend</h1>"
              "<img src=\"images/logo.png\"><p><a href=\"sub/page.htm#steps\">Taking an exam</a> "
              "<a href=\"http://example.invalid/\">site</a></p></body></html>");
    writeFile(dir + "/software_license_agreement.htm",
              "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
              "<title>Licence</title></head><body><h1>Licence agreement</h1><p>Caf\xe9 terms</p></body></html>");
    writeFile(dir + "/sub/page.htm",
              "<html><body><h1>Taking an exam</h1><p><a name=\"steps\">Steps</a></p>"
              "<a href=\"../welcome.htm\">Back to the start</a></body></html>");
    writeFile(dir + "/images/logo.png", pngPicture(QSize(8, 8), Qt::red));
    writeFile(dir + "/toc.hhc",
              "<HTML><BODY><OBJECT type=\"text/site properties\"><param name=\"ImageType\" value=\"Folder\">"
              "</OBJECT><UL>"
              "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Welcome\">"
              "<param name=\"Local\" value=\"welcome.htm\"></OBJECT>"
              "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Taking an exam\">"
              "<param name=\"Local\" value=\"sub/page.htm\"></OBJECT></UL>"
              "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Licence\">"
              "<param name=\"Local\" value=\"software_license_agreement.htm\"></OBJECT>"
              "</UL></BODY></HTML>");
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(chmcmd, {"help.hhp"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QFile::exists(dir + "/Quorend.chm") ? dir + "/Quorend.chm" : QString();
}

QStringList treeText(const QTreeWidget* tree) {
    QStringList out;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        out << QString(depth * 2, ' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
    return out;
}

}  // namespace

class HelpTest : public ProgramFixture {
protected:
    static void SetUpTestSuite() {
        s_sources = new QTemporaryDir;
        s_chm = buildHelpFile(s_sources->path());
    }
    static void TearDownTestSuite() {
        delete s_sources;
        s_sources = nullptr;
    }
    void SetUp() override {
        ProgramFixture::SetUp();
        if (s_chm.isEmpty()) GTEST_SKIP() << "chmcmd is not installed; no help file to read";
        QFile::remove(helpFilePath());
        ASSERT_TRUE(QFile::copy(s_chm, helpFilePath()));
    }
    HelpViewer* viewer() { return forms::ifLoaded<HelpViewer>(); }
    QString page() { return viewer()->browser()->toPlainText(); }

    static inline QTemporaryDir* s_sources = nullptr;
    static inline QString s_chm;
};

TEST_F(HelpTest, ContentsOpensTheDefaultTopicWithTheTableOfContents) {
    auto* login = forms::get<frmLogin>();
    forms::showModeless(login);
    child<QAction>(login, "mnuContents")->trigger();

    ASSERT_NE(viewer(), nullptr);
    EXPECT_TRUE(viewer()->isVisible());
    EXPECT_EQ(viewer()->windowTitle(), "Quorend Help");
    EXPECT_EQ(viewer()->currentTopic(), "/welcome.htm");
    EXPECT_TRUE(page().contains("Welcome to Quorend"));
    EXPECT_EQ(treeText(viewer()->contentsTree()), QStringList({"Welcome", "  Taking an exam", "Licence"}));
    // Pictures come from the help file too.
    const QVariant logo = viewer()->browser()->loadResource(QTextDocument::ImageResource,
                                                            HelpBrowser::topicUrl("images/logo.png"));
    EXPECT_FALSE(QImage::fromData(logo.toByteArray()).isNull());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(HelpTest, DisclaimerOpensTheLicenceTopic) {
    auto* login = forms::get<frmLogin>();
    forms::showModeless(login);
    child<QAction>(login, "mnuDisclaimer")->trigger();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->currentTopic(), "/software_license_agreement.htm");
    EXPECT_TRUE(page().contains("Licence agreement"));
    EXPECT_TRUE(page().contains(QString::fromUtf8("Café terms")));  // decoded from its declared code page

    // Contents afterwards reuses the one help window.
    HelpViewer* first = viewer();
    showHelpContents();
    EXPECT_EQ(viewer(), first);
    EXPECT_EQ(viewer()->currentTopic(), "/welcome.htm");
}

TEST_F(HelpTest, LinksStayInsideTheHelpFile) {
    showHelpContents();
    ASSERT_NE(viewer(), nullptr);
    HelpBrowser* b = viewer()->browser();

    b->followLink(QUrl("sub/page.htm#steps"));
    EXPECT_EQ(viewer()->currentTopic(), "/sub/page.htm");
    EXPECT_EQ(b->source().fragment(), "steps");
    EXPECT_TRUE(page().contains("Taking an exam"));
    EXPECT_EQ(viewer()->contentsTree()->currentItem()->text(0), "Taking an exam");

    b->followLink(QUrl("../welcome.htm"));
    EXPECT_EQ(viewer()->currentTopic(), "/welcome.htm");
    b->backward();
    EXPECT_EQ(viewer()->currentTopic(), "/sub/page.htm");

    struct Case {
        const char* link;
        const char* target;  // "" when it leaves the help file
    };
    const Case cases[] = {
        {"../welcome.htm", "/welcome.htm"},
        {"../software_license_agreement.htm", "/software_license_agreement.htm"},
        {"ms-its:Quorend.chm::/sub/page.htm", "/sub/page.htm"},
        {"Quorend.chm::/welcome.htm", "/welcome.htm"},
        {"http://example.invalid/", ""},
        {"file:///etc/passwd", ""},
    };
    for (const Case& c : cases) {
        const QUrl target = b->linkTarget(QUrl(c.link));
        EXPECT_EQ(target.isValid() ? target.path() : QString(), QString(c.target)) << c.link;
    }
    // A page that is not in the file leaves the page shown as it is.
    b->followLink(QUrl("missing.htm"));
    EXPECT_EQ(viewer()->currentTopic(), "/sub/page.htm");
    // Nothing outside the help file is ever read.
    EXPECT_FALSE(b->loadResource(QTextDocument::HtmlResource, QUrl::fromLocalFile(helpFilePath())).isValid());
}

TEST_F(HelpTest, ContentsEntryOpensItsTopic) {
    showHelpContents();
    ASSERT_NE(viewer(), nullptr);
    QTreeWidget* tree = viewer()->contentsTree();
    QTreeWidgetItem* licence = tree->topLevelItem(1);
    ASSERT_NE(licence, nullptr);
    emit tree->itemActivated(licence, 0);
    EXPECT_EQ(viewer()->currentTopic(), "/software_license_agreement.htm");
}

TEST_F(HelpTest, AMissingTopicOpensTheStartOfTheFile) {
    ShowHelpTopic(helpFilePath(), "no_such_topic.htm");
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->currentTopic(), "/welcome.htm");
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(HelpTest, AMissingOrUnreadableHelpFileIsIgnored) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
    };
    const Case cases[] = {
        {"missing", [](const QString& f) { QFile::remove(f); }},
        {"empty", [](const QString& f) { QFile::remove(f); writeFile(f, QByteArray()); }},
        {"not a help file", [](const QString& f) { QFile::remove(f); writeFile(f, QByteArray(4096, 'x')); }},
        {"cut short", [](const QString& f) {
             QFile in(f);
             ASSERT_TRUE(in.open(QIODevice::ReadOnly));
             const QByteArray head = in.read(100);
             in.close();
             writeFile(f, head);
         }},
        {"a folder", [](const QString& f) { QFile::remove(f); QDir().mkpath(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(helpFilePath()).removeRecursively();
        QFile::remove(helpFilePath());
        ASSERT_TRUE(QFile::copy(s_chm, helpFilePath()));
        c.make(helpFilePath());
        showHelpContents();
        showDisclaimer();
        EXPECT_EQ(viewer(), nullptr);
        EXPECT_TRUE(msgs.shown().isEmpty());
    }
}

// The help file is read by a process of its own: whatever the file does to
// that reader (a crash inside chmlib, an endless loop), the program shows a
// message and goes on, and a good file opens again afterwards.
TEST_F(HelpTest, AReaderThatCrashesOrHangsIsReportedAndTheProgramGoesOn) {
    const QString realReader = ChmArchive::readerProgram();
    struct Case {
        const char* what;
        const char* script;
    };
    const Case cases[] = {
        {"killed by a signal", "#!/bin/sh\nkill -SEGV $$\n"},
        {"never ends", "#!/bin/sh\nexec sleep 60\n"},
        {"fails", "#!/bin/sh\nexit 3\n"},
        {"writes nonsense", "#!/bin/sh\necho nonsense\n"},
        {"writes a bundle cut short", "#!/bin/sh\nprintf 'QHLP1\\n\\377\\0\\0\\0ab'\n"},
    };
    QTemporaryDir scripts;
    ChmArchive::setReaderTimeout(500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        const QString reader = scripts.filePath("reader.sh");
        QFile::remove(reader);
        writeFile(reader, c.script);
        QFile::setPermissions(reader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ChmArchive::setReaderProgram(reader);
        showHelpContents();
        EXPECT_EQ(viewer(), nullptr);
        ASSERT_EQ(msgs.shown().size(), 1);
        EXPECT_TRUE(msgs.last().text.contains("help file")) << msgs.last().text.toStdString();
        EXPECT_TRUE(msgs.last().text.contains("damaged")) << msgs.last().text.toStdString();
    }
    ChmArchive::setReaderProgram(realReader);
    ChmArchive::setReaderTimeout(0);
    msgs.clear();
    showHelpContents();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->currentTopic(), "/welcome.htm");
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// Files that make chmlib crash (a division by zero, a bad address), loop for
// ever or ask for about 4 GB as it opens them (the reader's bound on its
// memory refuses that at once, the sanitizer build's as well): found by
// fuzzing the help reader, and the reason it is a process of its own.
TEST_F(HelpTest, DamagedHelpFilesNeverTakeTheProgramDown) {
    const QDir damaged(QStringLiteral(QUOREND_SOURCE_DIR "/tests/ui/damaged-help"));
    const QStringList files = damaged.entryList({"*.chm"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    // What the sanitizers report inside chmlib on the files that make it
    // crash, in the sanitizer build (elsewhere the reader's reports are not
    // read): contained, each named here; a report inside chmlib on another
    // file fails here, and one in the reader's own code ends the test.
    const QHash<QString, QString> insideChmlib = {
        {"bad-address-1.chm", "AddressSanitizer: SEGV in LZXreset"},
        {"divide-by-zero-1.chm", "AddressSanitizer: FPE in chm_open"},
        {"divide-by-zero-2.chm", "AddressSanitizer: FPE in chm_retrieve_object"},
    };
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        msgs.clear();
        // A file that makes chmlib crash or ask for 4 GB ends the reader by
        // itself: its bound need only leave room for a whole report on a
        // busy machine. It leaves room, too, for a reader that is granted the
        // 4 GB and fills them for many seconds, to find no page: cut short,
        // that reader would pass for one refused. The endless ones are cut
        // after 2 seconds.
        ChmArchive::setReaderTimeout(name.startsWith("endless-") ? 2000 : 60000);
        QFile::remove(helpFilePath());
        ASSERT_TRUE(QFile::copy(damaged.filePath(name), helpFilePath()));
        const ChmArchive archive(damaged.filePath(name));
        EXPECT_EQ(archive.failure(), ChmArchive::Failure::Damaged);
        EXPECT_EQ(archive.readerReport(), kReadsReaderReports ? insideChmlib.value(name) : QString());
        showHelpContents();
        EXPECT_EQ(viewer(), nullptr);
        ASSERT_EQ(msgs.shown().size(), 1);
        EXPECT_TRUE(msgs.last().text.contains("damaged"));
    }
    ChmArchive::setReaderTimeout(0);
}

#ifdef QUOREND_SANITIZE
// A reader whose report has begun when its time is up is let finish it: cut
// short, a report of the reader's own would pass for a damaged file.
TEST_F(HelpTest, AReportTheReaderHasBegunIsReadToItsEnd) {
    const QString realReader = ChmArchive::readerProgram();
    QTemporaryDir scripts;
    const QString reader = scripts.filePath("reader.sh");
    writeFile(reader,
              "#!/bin/sh\n"
              "printf '==1==ERROR: AddressSanitizer: FPE on unknown address 0x7f50 (pc 0x7f50 T0)\\n' >&2\n"
              "sleep 4\n"
              "printf '    #0 0x7f50 in chm_open (/lib/libchm.so.1+0x2809)\\n' >&2\n"
              "printf '    #1 0x5590 in main /q/src/helpreader/main.cpp:33:13\\n' >&2\n"
              "kill -ABRT $$\n");
    QFile::setPermissions(reader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ChmArchive::setReaderProgram(reader);
    ChmArchive::setReaderTimeout(2000);
    const ChmArchive archive(helpFilePath());
    EXPECT_EQ(archive.failure(), ChmArchive::Failure::Damaged);
    EXPECT_EQ(archive.readerReport(), QString("AddressSanitizer: FPE in chm_open"));
    ChmArchive::setReaderProgram(realReader);
    ChmArchive::setReaderTimeout(0);
}
#endif

TEST(HelpContents, ReadsNestedEntriesOfTheSitemap) {
    const QString sitemap = R"(
        <OBJECT type="text/site properties"><param name="Window Styles" value="0x800025"></OBJECT>
        <ul>
          <li><object type="text/sitemap"><param name="Name" value="Getting &amp; starting">
              <param name="Local" value="start.htm"></object>
          <ul>
            <li><object type="text/sitemap"><param name="Name" value="Log&#105;n"><param name="Local" value="a/login.htm#top"></object>
            <li><object type="text/sitemap"><param name="Name" value="Heading only"></object>
            <ul><li><object type="text/sitemap"><param name="Name" value='Deep'><param name="Local" value=deep.htm></object></ul>
          </ul>
          <li><OBJECT type="text/sitemap"><PARAM NAME="name" VALUE="Exams"><PARAM NAME="local" VALUE="exams.htm"></OBJECT>
        </ul>)";
    const QVector<HelpTopic> topics = parseHelpContents(sitemap);
    ASSERT_EQ(topics.size(), 2);
    EXPECT_EQ(topics[0].name, "Getting & starting");
    EXPECT_EQ(topics[0].local, "start.htm");
    ASSERT_EQ(topics[0].children.size(), 2);
    EXPECT_EQ(topics[0].children[0].name, "Login");
    EXPECT_EQ(topics[0].children[0].local, "a/login.htm#top");
    EXPECT_EQ(topics[0].children[1].name, "Heading only");
    EXPECT_TRUE(topics[0].children[1].local.isEmpty());
    ASSERT_EQ(topics[0].children[1].children.size(), 1);
    EXPECT_EQ(topics[0].children[1].children[0].local, "deep.htm");
    EXPECT_EQ(topics[1].name, "Exams");
    EXPECT_EQ(topics[1].local, "exams.htm");
    EXPECT_TRUE(parseHelpContents("<html>no list</html>").isEmpty());
}

TEST(HelpPaths, PathsInsideTheFileAreNormalised) {
    const std::pair<const char*, const char*> cases[] = {
        {"topic.htm", "/topic.htm"},
        {"/a/b/../c.htm", "/a/c.htm"},
        {"a\\b.htm", "/a/b.htm"},
        {"./x/./y.htm", "/x/y.htm"},
        {"../../up.htm", "/up.htm"},
        {"ms-its:C:\\h\\Quorend.chm::/t.htm", "/t.htm"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ChmArchive::normalise(in), QString(out)) << in;
}

TEST_F(HelpTest, TheHelpKeyOpensTheStartOfTheHelpFileOnEveryWindow) {
    const std::pair<const char*, std::function<Form*()>> windows[] = {
        {"login", [] { return forms::get<frmLogin>(); }},
        {"sign-up", [] { return forms::get<frmSignUp>(); }},
        {"mode", [] { return forms::get<frmMode>(); }},
        {"settings", [] { return forms::get<FrmSettings>(); }},
        {"saved results", [] { return forms::get<frmResBrief>(); }},
        {"help itself", [] {
             showDisclaimer();
             return forms::ifLoaded<HelpViewer>();
         }},
    };
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        forms::unloadAll();
        processEvents();
        Form* window = open();
        ASSERT_NE(window, nullptr);
        forms::showModeless(window);
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_F1);
        ASSERT_NE(viewer(), nullptr);
        EXPECT_TRUE(viewer()->isVisible());
        EXPECT_EQ(viewer()->currentTopic(), "/welcome.htm");
    }
    EXPECT_TRUE(msgs.shown().isEmpty());
}
