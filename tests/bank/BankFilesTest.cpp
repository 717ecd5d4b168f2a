// The files the program folder is delivered with: every picture and router
// console file the bank names, the program's own pictures, and the help file.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

#include "BankFixture.h"
#include "platform/AppPaths.h"
#include "platform/console/RouterConfig.h"

#if __has_include(<chm_lib.h>)
#include <chm_lib.h>
#define QUOREND_TEST_CHM 1
#endif

namespace {
constexpr int kTwips = 15;  // twips a pixel

// Every file name the bank holds, with the place it comes from.
const char* const kPictureColumns[] = {
    "SELECT ExhibitPath FROM Questions WHERE ExhibitPath <> 'NA'",
    "SELECT ImgPathType1 FROM Type1ImagePath",
    "SELECT CtlPath FROM ImgCoord WHERE CtlType = 'PictureBox'",
    "SELECT Exp_Path FROM Testlet_ScmQus WHERE Exp_Path <> 'NA'",
};
const char* const kConsoleColumns[] = {
    "SELECT conf_filepath FROM Type1ImagePath WHERE conf_filepath <> 'NA'",
    "SELECT Exp_Conf FROM Simlet_Mqus",
    "SELECT Exp_Conf FROM Simulator_Confpath WHERE Exp_Conf <> 'NA'",
};

// Reads a console configuration file: the device labels it names, and
// whether every other line is a comment, a blank, a global line or an
// interface line indented by one blank.
QStringList consoleDevices(const QString& path, QString* fault) {
    QFile f(path);
    QStringList devices;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *fault = QStringLiteral("cannot open");
        return devices;
    }
    QTextStream in(&f);
    int lineNo = 0;
    bool inInterface = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1String("device "))) {
            devices << line.mid(7).trimmed();
            inInterface = false;
        } else if (devices.isEmpty()) {
            *fault = QStringLiteral("line %1 comes before the first device").arg(lineNo);
        } else if (line.startsWith(QLatin1String(" "))) {
            if (!inInterface || line.startsWith(QLatin1String("  ")))
                *fault = QStringLiteral("line %1 is indented outside an interface").arg(lineNo);
        } else {
            // Interfaces, routing processes and lines hold indented lines.
            inInterface = line.startsWith(QLatin1String("interface ")) || line.startsWith(QLatin1String("router ")) ||
                          line.startsWith(QLatin1String("line "));
        }
    }
    return devices;
}
}  // namespace

class BankFilesTest : public BankFixture {};

TEST_F(BankFilesTest, EveryPictureTheBankNamesIsThereAndReadable) {
    int named = 0;
    for (const char* sql : kPictureColumns) {
        for (const QString& name : texts(sql)) {
            ++named;
            const QImage picture(appFile(name));
            EXPECT_FALSE(picture.isNull()) << name.toStdString() << " (" << sql << ")";
        }
    }
    EXPECT_GE(named, 10);
    for (const char* own : {"Imageicon.jpg", "correct.gif", "incorrect.gif", "banner.png"}) {
        const QImage picture(appFile(QString::fromLatin1(own)));
        EXPECT_FALSE(picture.isNull()) << own;
        if (own == QLatin1String("banner.png")) {
            // Drawn to the banner boxes of the windows (11415 x 1095 twips): of their shape.
            EXPECT_NEAR(double(picture.width()) / picture.height(), 11415.0 / 1095.0, 0.1) << own;
        } else {
            EXPECT_LE(picture.width(), 32) << own;
        }
    }
    QFile gif(appFile("correct.gif"));
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gif.read(6).startsWith("GIF8")) << "the question-list icons are GIF pictures";
}

TEST_F(BankFilesTest, PlacesOnPicturesLieWithinThem) {
    // Drop slots ("DT1") and answer boxes ("F2") lie on their picture.
    const struct {
        const char* type;
        const char* sql;
    } placed[] = {
        {"DT1", "SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates WHERE Qid = ? AND Ctltype = 'Label'"},
        {"F2", "SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates1 WHERE Qid = ? AND Ctltype = 'TextBox'"},
    };
    for (const auto& p : placed) {
        for (int qid : questionsOfType(p.type)) {
            const QImage picture(
                appFile(con().Scalar("SELECT ImgPathType1 FROM Type1ImagePath WHERE Qid = ?", {qid}).toString()));
            ASSERT_FALSE(picture.isNull()) << qid;
            const QRect bounds(0, 0, picture.width() * kTwips, picture.height() * kTwips);
            auto rs = con().OpenRecordset(p.sql, {qid});
            for (; !rs.Eof(); rs.MoveNext()) {
                const QRect r(rs.Int("CtlLeft"), rs.Int("CtlTop"), rs.Int("CtlWidth"), rs.Int("CtlHeight"));
                EXPECT_TRUE(r.isValid() && bounds.contains(r)) << p.type << " question " << qid;
            }
        }
    }
    // The "F2" picture area and the "HS" picture box have the picture's size.
    for (int qid : questionsOfType("F2")) {
        const QImage picture(appFile(con().Scalar("SELECT ImgPathType1 FROM Type1ImagePath WHERE Qid = ?", {qid}).toString()));
        auto box = con().OpenRecordset("SELECT CtlWidth, CtlHeight FROM Coordinates1 WHERE Qid = ? AND Ctltype = 'PictureBox'",
                                       {qid});
        ASSERT_FALSE(box.Eof());
        EXPECT_EQ(box.Int("CtlWidth"), picture.width() * kTwips) << qid;
        EXPECT_EQ(box.Int("CtlHeight"), picture.height() * kTwips) << qid;
    }
    for (int qid : questionsOfType("HS")) {
        auto pic = con().OpenRecordset("SELECT CtlPath, CtlWidth, CtlHeight FROM ImgCoord WHERE Qid = ? AND "
                                       "CtlType = 'PictureBox'",
                                       {qid});
        auto target = con().OpenRecordset("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM ImgCoord WHERE Qid = ? AND "
                                          "CtlType = 'Image'",
                                          {qid});
        ASSERT_FALSE(pic.Eof() || target.Eof()) << qid;
        const QImage picture(appFile(pic.Text("CtlPath")));
        EXPECT_EQ(pic.Int("CtlWidth"), picture.width() * kTwips) << qid;
        EXPECT_EQ(pic.Int("CtlHeight"), picture.height() * kTwips) << qid;
        // The target's CtlWidth and CtlHeight are its right and bottom edges.
        const int left = target.Int("CtlLeft"), top = target.Int("CtlTop");
        const int right = target.Int("CtlWidth"), bottom = target.Int("CtlHeight");
        EXPECT_TRUE(0 <= left && left < right && right <= pic.Int("CtlWidth")) << qid;
        EXPECT_TRUE(0 <= top && top < bottom && bottom <= pic.Int("CtlHeight")) << qid;
    }
}

TEST_F(BankFilesTest, EveryConsoleFileTheBankNamesIsThereAndWellFormed) {
    int named = 0;
    for (const char* sql : kConsoleColumns) {
        for (const QString& name : texts(sql)) {
            ++named;
            if (name.endsWith(QLatin1String(".exp"))) {  // an exhibit alone
                EXPECT_GT(QFileInfo(appFile(name)).size(), 0) << name.toStdString();
                continue;
            }
            EXPECT_TRUE(name.endsWith(QLatin1String(".con"))) << name.toStdString();
            QString fault;
            const QStringList devices = consoleDevices(appFile(name), &fault);
            EXPECT_TRUE(fault.isEmpty()) << name.toStdString() << ": " << fault.toStdString();
            EXPECT_FALSE(devices.isEmpty()) << name.toStdString();
            // The exhibit shown beside the console has the same base name; a
            // lab may come without one.
            const QFileInfo exhibit(appFile(console::labExhibitName(name)));
            if (exhibit.isFile()) {
                EXPECT_GT(exhibit.size(), 0) << exhibit.filePath().toStdString();
            }
        }
    }
    EXPECT_GE(named, 5);
}

TEST_F(BankFilesTest, SimulationPromptsNameTheConsoleDevices) {
    // The grader finds each expected command after its device's prompt: the
    // devices must be those of the file loaded into the console, and the
    // session starts on the first of them.
    for (int qid : questionsOfType("SIM")) {
        QString fault;
        const QString file = con().Scalar("SELECT Exp_Conf FROM Simulator_Confpath WHERE Qid = ?", {qid}).toString();
        // An exhibit alone leaves the console its own device.
        const QStringList devices = file.endsWith(QLatin1String(".exp")) ? QStringList{console::defaultDevice().label}
                                                                         : consoleDevices(appFile(file), &fault);
        ASSERT_FALSE(devices.isEmpty()) << qid;
        const QStringList names = texts("SELECT DevName FROM Simulator_commands WHERE QId = ? AND Command <> 'NA' "
                                        "ORDER BY [Index]",
                                        {qid});
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names.first(), devices.first()) << qid;
        for (const QString& name : names) EXPECT_TRUE(devices.contains(name)) << qid << " " << name.toStdString();
    }
}

TEST_F(BankFilesTest, HelpFileHoldsItsTopics) {
    const QString path = appFile("help/Quorend.chm");
    ASSERT_TRUE(QFileInfo::exists(path));
#ifdef QUOREND_TEST_CHM
    chmFile* chm = chm_open(QFile::encodeName(path).constData());
    ASSERT_NE(chm, nullptr);
    for (const char* topic : {"/software_license_agreement.htm", "/index.htm", "/Quorend.hhc", "/Quorend.hhk",
                              "/grading.htm", "/question_types.htm"}) {
        chmUnitInfo unit;
        EXPECT_EQ(chm_resolve_object(chm, topic, &unit), CHM_RESOLVE_SUCCESS) << topic;
        EXPECT_GT(unit.length, 0u) << topic;
    }
    chm_close(chm);
#else
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "ITSF");
#endif
}
