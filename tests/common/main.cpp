#include "startup/Application.h"

#include <gtest/gtest.h>

#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/HttpPost.h"
#include "platform/Printing.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    installFontSubstitutes();
    // The tests do not run from the program folder, where the program finds
    // its network and printing modules.
    setNetworkModule(QStringLiteral(QUOREND_BUILT_PROGRAM_DIR "/quorend-net.so"));
    setPrintModule(QStringLiteral(QUOREND_BUILT_PROGRAM_DIR "/quorend-print.so"));
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    gconDb().close();
    return status;
}
