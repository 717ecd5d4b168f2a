// The window check's own start: on the offscreen platform the screen is that
// of a common laptop (1366 x 768 at 96 dpi) rather than the platform's small
// default, so that a maximised window is larger than its design.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/Db.h"
#include "platform/Fonts.h"
#include "startup/Application.h"

int main(int argc, char** argv) {
    QTemporaryDir config;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString path = config.filePath(QStringLiteral("screen.json"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            f.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
        }
    }
    Application app(argc, argv);
    installFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    gconDb().close();
    return status;
}
