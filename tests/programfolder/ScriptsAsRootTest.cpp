// Run as root in a checkout that anyone but root could have changed, the
// scripts that build and start Quorend stop at once: they install, build and
// write nothing, and say who could change what and how to run them as the
// user whose checkout it is. In root's own checkout they go on as ever, and
// what they install and build as root runs with root's own home, none of the
// caller's XDG folders and none of the variables that make Qt or fontconfig
// load from elsewhere; what runs on the program folder keeps the caller's.

#include <QProcess>
#include <QRegularExpression>

#include <functional>

#include <pwd.h>

#include "RunAsRootFixture.h"

namespace {

// The programs the scripts install and build with, which run as root.
const QStringList kBuildTools = {"apt-get", "dpkg-query", "sudo", "cmake", "ninja", "ctest"};

// A stand-in program at `at`: each call is written into the log as
// "name args|HOME=...|" and the variables that choose folders or load code,
// then runs `then`.
void writeStandIn(const QString& at, const QString& name, const QString& log, const QString& then = "exit 0") {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(at).absolutePath()));
    QFile f(at);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\n"
                           "printf '%s|HOME=%s|%s\\n' \"%1 $*\" \"$HOME\" \"$(env | grep -E "
                           "'^(XDG_|QT_|QML|FONTCONFIG_|QUOREND_PROGRAM_DIR=)' | sort | tr '\\n' ' ')\" >>'%2'\n%3\n")
                .arg(name, log, then)
                .toUtf8());
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(at).constData(), 0755), 0);
}

const char* const kAccount = "quorendtest4244";       // uid 4244
const char* const kAccountGroup = "quorendtest4245";  // gid 4245

// Root's own group with no member but root: no other account whose group it
// is, none listed in it.
void rootsGroupAlone(QByteArray& passwd, QByteArray& group) {
    QList<QByteArray> kept;
    for (const QByteArray& line : passwd.split('\n'))
        if (line.split(':').value(3) != "0" || line.split(':').value(2) == "0") kept << line;
    passwd = kept.join('\n');
    kept.clear();
    for (const QByteArray& line : group.split('\n'))
        kept << (line.split(':').value(2) == "0" ? line.left(line.lastIndexOf(':') + 1) : line);
    group = kept.join('\n');
}

// Root's group as above, and an account whose own group is `gid`, listed in
// root's group where `listed`.
MountedLists::Change account(int gid, bool listed = false) {
    return [gid, listed](QByteArray& passwd, QByteArray& group) {
        rootsGroupAlone(passwd, group);
        passwd += QStringLiteral("%1:x:4244:%2::/nonexistent:/usr/sbin/nologin\n").arg(kAccount).arg(gid).toUtf8();
        group += QStringLiteral("%1:x:4245:\n").arg(kAccountGroup).toUtf8();
        if (!listed) return;
        QList<QByteArray> lines = group.split('\n');
        for (QByteArray& line : lines)
            if (line.split(':').value(2) == "0") line += kAccount;
        group = lines.join('\n');
    };
}

}  // namespace

TEST_F(RunAsRootTest, TheScriptsStopInACheckoutOthersCouldHaveChanged) {
    const QString stubs = path("stubs");
    const QString log = path("calls.log");
    for (const QString& tool : kBuildTools) {
        // dpkg-query says every package asked of it is installed; the rest
        // succeed, so that the scripts go on to the program folder.
        const QString then = tool == "dpkg-query"
            ? "for p; do case $p in -*) ;; *) printf '%s=ii ' \"$p\" ;; esac; done"
            : "exit 0";
        writeStandIn(QDir(stubs).filePath(tool), tool, log, then);
    }
    // A PATH with every program of the system's but getfacl (a folder of
    // links to them, apart from what the test compares).
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    ASSERT_EQ(::chmod(encoded(programs.path()).constData(), 0755), 0);
    const QString withoutGetfacl = programs.path();
    const QString systemPath = QProcessEnvironment::systemEnvironment().value("PATH");
    for (const QString& dir : systemPath.split(':', Qt::SkipEmptyParts))
        for (const QFileInfo& program : QDir(dir).entryInfoList(QDir::Files))
            if (program.fileName() != "getfacl")
                QFile::link(program.absoluteFilePath(), QDir(withoutGetfacl).filePath(program.fileName()));

    const QString above = path("above"), mid = path("above/mid"), checkout = path("above/mid/checkout");
    ASSERT_TRUE(QDir().mkpath(mid));
    const auto in = [&](const QString& name) { return QDir(checkout).filePath(name); };
    const auto chmodTo = [](const QString& at, mode_t mode) {
        ASSERT_EQ(::chmod(encoded(at).constData(), mode), 0) << at.toStdString();
    };
    const auto giveAll = [&](uid_t uid, gid_t gid) {
        giveTo(checkout, uid, gid);
        QDirIterator it(checkout, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) giveTo(it.next(), uid, gid);
    };
    const auto link = [&](const QString& target) {
        QDir(in("build")).removeRecursively();
        ASSERT_EQ(::symlink(encoded(target).constData(), encoded(in("build")).constData()), 0);
    };
    // Another user's build folder, whose CMake cache names their program as
    // the one that builds.
    const QString usersBuild = path("usersbuild");
    ASSERT_TRUE(QDir().mkpath(usersBuild));
    writeFile(QDir(usersBuild).filePath("CMakeCache.txt"), "CMAKE_MAKE_PROGRAM:FILEPATH=" +
                                                             encoded(QDir(usersBuild).filePath("make")) + "\n");
    for (const QString& entry : {usersBuild, QDir(usersBuild).filePath("CMakeCache.txt")}) giveTo(entry, kUser, kGroup);
    // A folder of root's in the user's home, and one of root's holding a
    // file of the user's.
    const QString rootsInHome = QDir(home).filePath("rootsbuild");
    const QString rootsBuild = path("rootsbuild");
    ASSERT_TRUE(QDir().mkpath(rootsInHome) && QDir().mkpath(rootsBuild));
    writeFile(QDir(rootsBuild).filePath("CMakeCache.txt"), "");
    giveTo(QDir(rootsBuild).filePath("CMakeCache.txt"), kUser, kGroup);
    // A repository of the user's, whose pack file a local clone shares.
    const QString usersPack = path("usersrepo/.git/objects/pack/pack-1.pack");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(usersPack).absolutePath()));
    writeFile(usersPack, "PACK");
    giveTo(usersPack, kUser, kGroup);

    const struct {
        const char* what;
        std::function<void()> lay;
        QStringList says;  // with "SCRIPT" for the script; empty: the script goes on
        QStringList never = {};
        MountedLists::Change lists = {};
        QMap<QString, QString> env = {};  // set for the run, over the rest
        bool getfacl = true;              // false: there is none on the PATH
    } layouts[] = {
        {"another user's checkout, the user without an account",
         [&] { giveAll(kUser, kGroup); },
         {"This checkout, " + checkout + ", is 4242's",
          "cd " + checkout + " && setpriv --reuid=4242 --regid=4343 --clear-groups SCRIPT"}},
        {"another user's checkout, the user with an account",
         [&] { giveAll(4244, 4245); },
         {"This checkout, " + checkout + ", is quorendtest4244's",
          "cd " + checkout + " && runuser -u quorendtest4244 -- SCRIPT"},
         {},
         account(4245)},
        {"root's checkout with a folder a group may write",
         [&] { chmodTo(in("scripts/lib"), 02775); },
         {"the group 4343 may write " + checkout + "/scripts/lib, and the system lists no member of it"},
         {"runuser", "setpriv", "more than one user"}},
        {"root's checkout with a folder everyone may write",
         [&] { chmodTo(in("scripts"), 0777); },
         {"everyone may write " + checkout + "/scripts"},
         {"runuser", "setpriv", "more than one user"}},
        {"root's checkout with a script of another user's",
         [&] { giveTo(in("scripts/build.sh"), kUser, 0); },
         {in("scripts/build.sh") + " is 4242's"},
         {"runuser", "setpriv"}},
        {"root's checkout below a folder of a user's and one a group may write",
         [&] {
             giveTo(above, kUser, 0);
             giveTo(mid, 0, kGroup);
             chmodTo(mid, 0775);
         },
         {above + " is 4242's", "the group 4343 may write " + mid}},
        {"root's checkout with a folder root's group may write, an account's own group",
         [&] {
             giveTo(in("scripts/lib"), 0, 0);
             chmodTo(in("scripts/lib"), 0775);
         },
         {"the group root may write " + in("scripts/lib") + " (its members: quorendtest4244)"},
         {},
         account(0)},
        {"root's checkout with a folder root's group may write, an account listed in it",
         [&] {
             giveTo(in("scripts/lib"), 0, 0);
             chmodTo(in("scripts/lib"), 0775);
         },
         {"the group root may write " + in("scripts/lib") + " (its members: quorendtest4244)"},
         {},
         account(4245, true)},
        {"root's checkout with a folder root's group may write, no member in it but root",
         [&] {
             giveTo(in("scripts/lib"), 0, 0);
             chmodTo(in("scripts/lib"), 0775);
         },
         {},
         {},
         rootsGroupAlone},
        // (The folder's mode then shows the ACL's mask, which lets its group
        // write; the group's own entry does not.)
        {"root's checkout with an ACL that lets a user write a folder",
         [&] { setAcl(in("scripts/lib"), "u:4242:rwx"); },
         {"an ACL lets 4242 write " + in("scripts/lib")},
         {"the group", "runuser", "setpriv"}},
        {"root's checkout with an ACL that lets a group write a folder",
         [&] {
             giveTo(in("scripts/lib"), 0, 0);
             setAcl(in("scripts/lib"), "g:4245:rwx");
         },
         {"an ACL lets the group quorendtest4245 write " + in("scripts/lib") + " (its members: quorendtest4244)"},
         {"the group root"},
         account(4245)},
        {"root's checkout with a default ACL that lets a user write what is made there",
         [&] { setAcl(checkout, "u:4242:rwx", ACL_TYPE_DEFAULT); },
         {"a default ACL lets 4242 write what is made in " + checkout}},
        {"root's checkout with an ACL, and no getfacl to read it",
         [&] {
             giveTo(in("scripts/lib"), 0, 0);
             setAcl(in("scripts/lib"), "u:4242:rwx");
         },
         {in("scripts/lib") + " has an ACL, which cannot be read here", "apt-get install -y acl"},
         {"the group"},
         {},
         {},
         false},
        {"root's checkout whose build is a link to another user's build folder",
         [&] { link("../../../usersbuild"); },
         {"the link " + in("build") + " leads to " + usersBuild + ": " + usersBuild + " is 4242's",
          usersBuild + "/CMakeCache.txt is 4242's"},
         {"runuser", "setpriv"}},
        {"root's checkout whose build is a link to a folder of root's in a user's home",
         [&] { link(rootsInHome); },
         {"the link " + in("build") + " leads to " + rootsInHome + ": " + home + " is 4242's"}},
        {"root's checkout whose build is a link to a folder of root's holding a user's file",
         [&] { link(rootsBuild); },
         {"the link " + in("build") + " leads to " + rootsBuild + ": " + rootsBuild + "/CMakeCache.txt is 4242's"}},
        {"root's checkout with a pack file a local clone shares with a user's repository",
         [&] {
             const QString pack = in(".git/objects/pack/pack-1.pack");
             ASSERT_TRUE(QDir().mkpath(QFileInfo(pack).absolutePath()));
             ASSERT_EQ(::link(encoded(usersPack).constData(), encoded(pack).constData()), 0);
         },
         {in(".git/objects/pack/pack-1.pack") + " is 4242's: a hard link that a local git clone made",
          "git clone --no-hardlinks"},
         {"runuser", "setpriv"}},
        {"root's own checkout", [] {}, {}},
        {"root's own checkout, run with a candidate's home, folders, Qt plugins and fonts",
         [] {},
         {},
         {},
         {},
         {{"HOME", home},
          {"XDG_DATA_HOME", home + "/.local/share"},
          {"XDG_CONFIG_HOME", home + "/.config"},
          {"XDG_CACHE_HOME", home + "/.cache"},
          {"QT_PLUGIN_PATH", home + "/plugins"},
          {"QT_QPA_PLATFORM_PLUGIN_PATH", home + "/plugins/platforms"},
          {"QML2_IMPORT_PATH", home + "/qml"},
          {"FONTCONFIG_FILE", home + "/fonts.conf"}}},
    };
    const passwd* root = ::getpwuid(0);
    ASSERT_NE(root, nullptr);
    const QString rootsHome = QFile::decodeName(root->pw_dir);
    QStringList notRun;
    for (const char* script : {"scripts/run.sh", "scripts/take-new-bank.sh"}) {
        for (const auto& layout : layouts) {
            SCOPED_TRACE(std::string(script) + ", " + layout.what);
            const MountedLists lists(path("lists"), layout.lists);
            if (!lists.refused.isEmpty()) {
                notRun << QString::fromLatin1(layout.what) + ": " + lists.refused;
                continue;
            }
            QDir(checkout).removeRecursively();
            QFile::remove(log);
            for (const QString& folder : {above, mid}) {
                giveTo(folder, 0, 0);
                chmodTo(folder, 0755);
            }
            copyFolder(QStringLiteral(QUOREND_SOURCE_DIR "/scripts"), in("scripts"));
            // What the build would have made: the commands that work on the
            // program folder, and the program.
            writeStandIn(in("build/programfolder"), "programfolder", log, "echo \"$QUOREND_PROGRAM_DIR\"");
            writeStandIn(in("build/takebank"), "takebank", log);
            writeStandIn(in("build/bin/quorend"), "quorend", log);
            giveAll(0, kGroup);
            layout.lay();
            const QMap<QString, QString> before = everything();

            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("PATH", stubs + ":" + (layout.getfacl ? systemPath : withoutGetfacl));
            env.insert("DISPLAY", ":99");
            env.insert("QUOREND_PROGRAM_DIR", folder);
            for (auto [name, value] : layout.env.asKeyValueRange()) env.insert(name, value);
            p.setProcessEnvironment(env);
            p.start("bash", {in(script)});
            ASSERT_TRUE(p.waitForFinished(120000));
            const QString err = QString::fromLocal8Bit(p.readAllStandardError()).simplified();
            const QStringList calls = QString::fromLocal8Bit(fileBytes(log)).split('\n', Qt::SkipEmptyParts);
            if (layout.says.isEmpty()) {
                // It went on: what it installed and built ran with root's
                // home and nothing of the caller's; the program folder's
                // commands and the program with the caller's.
                EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
                EXPECT_TRUE(calls.value(0).startsWith("dpkg-query")) << calls.join('\n').toStdString();
                EXPECT_TRUE(calls.filter(QRegularExpression("^programfolder prepare ")).size() == 1)
                    << calls.join('\n').toStdString();
                for (const QString& call : calls) {
                    const QStringList parts = call.split('|');
                    ASSERT_EQ(parts.size(), 3) << call.toStdString();
                    if (kBuildTools.contains(parts[0].section(' ', 0, 0))) {
                        EXPECT_EQ(parts[1], "HOME=" + rootsHome) << call.toStdString();
                        EXPECT_FALSE(parts[2].contains(QRegularExpression("(^| )(XDG_|QT_|QML|FONTCONFIG_)")))
                            << call.toStdString();
                    } else {
                        EXPECT_EQ(parts[1], "HOME=" + env.value("HOME")) << call.toStdString();
                        for (const char* name : {"XDG_DATA_HOME", "QUOREND_PROGRAM_DIR"})
                            EXPECT_TRUE(parts[2].contains(QString("%1=%2 ").arg(name, env.value(name))))
                                << call.toStdString();
                    }
                }
                continue;
            }
            EXPECT_NE(p.exitCode(), 0);
            for (QString says : layout.says)
                EXPECT_TRUE(err.contains(says.replace("SCRIPT", script))) << says.toStdString() << "\nin: " << err.toStdString();
            for (const QString& never : layout.never)
                EXPECT_FALSE(err.contains(never)) << never.toStdString() << "\nin: " << err.toStdString();
            EXPECT_TRUE(err.contains("nothing was installed, built or written")) << err.toStdString();
            EXPECT_EQ(calls, QStringList());
            EXPECT_EQ(changes(before, everything()), QStringList());
        }
    }
    if (!notRun.isEmpty()) GTEST_SKIP() << "rows not run: " << notRun.join("; ").toStdString();
}
