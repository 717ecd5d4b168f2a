// Run as root on another user's folder, a process takes that user's groups,
// group and user ids, and gives root's up; a switch that fails part-way
// leaves it with root's groups and ids as they were. Each switch is made in
// a child process (the test itself keeps root's rights), which reports what
// it then is.

#include <QProcess>

#include <tuple>

#include <cerrno>
#include <functional>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>

#include "RunAsRootFixture.h"

namespace {

// The ids and groups of this process, as "uid/gid/groups".
std::string ids() {
    uid_t ru = 0, eu = 0, su = 0;
    gid_t rg = 0, eg = 0, sg = 0;
    ::getresuid(&ru, &eu, &su);
    ::getresgid(&rg, &eg, &sg);
    std::string out = std::to_string(ru) + ',' + std::to_string(eu) + ',' + std::to_string(su) + '/' +
        std::to_string(rg) + ',' + std::to_string(eg) + ',' + std::to_string(sg) + '/';
    gid_t groups[64];
    const int n = ::getgroups(64, groups);
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(groups[i]);
    return out;
}

// What `body` returns, run in a child process.
std::string inChild(const std::function<std::string()>& body) {
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        const std::string said = body();
        [[maybe_unused]] const ssize_t written = ::write(pipe[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

// The switch to the owner of `folder`, in a child: what it said, then what
// the child was afterwards.
std::string switchedTo(const QString& folder, const folderowner::SwitchSteps& steps = folderowner::realSwitchSteps()) {
    return inChild([&] {
        folderowner::setSwitchSteps(steps);
        const QString refused = folderowner::actAsOwnerOf(folder);
        return refused.toStdString() + '|' + ids();
    });
}

}  // namespace

using TakingTheUsersRightsTest = RunAsRootTest;

// The group the process takes: the folder's, where the user may act as it;
// else, for a user with an account, the account's own group with the
// account's groups (the groups that list it among them); for a user with none, "nogroup" where the folder's group
// is root's. Never root's. (A folder of root's that only one account's group
// may write is that account's.)
TEST_F(TakingTheUsersRightsTest, TheGroupTakenIsTheFoldersOrTheUsersNeverRoots) {
    if (const QString cannot = addAccounts(); !cannot.isEmpty()) GTEST_SKIP() << cannot.toStdString();
    const QString accounts = path("account");
    ASSERT_TRUE(QDir().mkpath(accounts) && QDir().mkpath(folder));
    giveTo(accounts, kAccount, kGroup);
    const QString rootsGroup = path("rootsgroup");
    ASSERT_TRUE(QDir().mkpath(rootsGroup));
    giveTo(rootsGroup, kUser, 0);
    giveTo(folder, kUser, kGroup);
    // A folder of root's that only the account's group may write: the
    // account alone could change it.
    const QString groups = path("groups");
    ASSERT_TRUE(QDir().mkpath(groups));
    giveTo(groups, 0, kAccountGroup);
    ASSERT_EQ(::chmod(encoded(groups).constData(), 02775), 0);
    const struct {
        const char* what;
        QString folder;
        std::string ids;
    } cases[] = {
        {"no account, the folder's group", folder, "|4242,4242,4242/4343,4343,4343/4343"},
        {"no account, a folder of root's group", rootsGroup, "|4242,4242,4242/65534,65534,65534/65534"},
        {"an account not in the folder's group", accounts, "|4244,4244,4244/4245,4245,4245/4245,4249"},
        {"a folder of root's that only the account's group may write", groups,
         "|4244,4244,4244/4245,4245,4245/4245,4249"},
    };
    for (const auto& c : cases) EXPECT_EQ(switchedTo(c.folder), c.ids) << c.what;
}

// Whichever step of the switch fails, the process is left with root's ids
// and groups as they were, and says which step failed.
TEST_F(TakingTheUsersRightsTest, ASwitchThatFailsPartWayLeavesRootAsItWas) {
    ASSERT_TRUE(QDir().mkpath(folder));
    giveTo(folder, kUser, kGroup);
    const auto refuse = [](auto...) {
        errno = EPERM;
        return -1;
    };
    const std::string before = inChild([] { return ids(); });
    struct Case {
        const char* step;
        folderowner::SwitchSteps steps;
    };
    Case cases[] = {{"taking the user's groups", folderowner::realSwitchSteps()},
                    {"taking the user's group", folderowner::realSwitchSteps()},
                    {"taking the user's id", folderowner::realSwitchSteps()}};
    cases[0].steps.setGroups = refuse;
    cases[1].steps.setGids = refuse;
    cases[2].steps.setUids = refuse;
    for (const Case& c : cases) {
        const std::string said = switchedTo(folder, c.steps);
        EXPECT_NE(said.find(std::string("but ") + c.step + " failed (Operation not permitted)"), std::string::npos)
            << said;
        EXPECT_EQ(said.substr(said.find('|') + 1), before) << c.step;
    }
}
