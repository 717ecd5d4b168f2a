#include "startup/Application.h"

#include <gtest/gtest.h>

#include "common/OwnDataHome.h"

#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/HttpPost.h"
#include "platform/Printing.h"

int main(int argc, char** argv) {
    useOwnDataHome();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    installFontSubstitutes();
    // The tests are not built beside the program, where it finds its network
    // and printing modules.
    setNetworkModule(QStringLiteral(QUOREND_BUILT_BIN_DIR "/quorend-net.so"));
    setPrintModule(QStringLiteral(QUOREND_BUILT_BIN_DIR "/quorend-print.so"));
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    gconDb().close();
    return status;
}
