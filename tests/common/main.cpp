#include "startup/Application.h"

#include <gtest/gtest.h>

#include "platform/Db.h"
#include "platform/Fonts.h"
#include "ui/ChmArchive.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    installFontSubstitutes();
    // The help reader is built into the program folder, not beside the tests.
    ChmArchive::setReaderProgram(QStringLiteral(QUOREND_BUILT_PROGRAM_DIR "/quorend-helpreader"));
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    gconDb().close();
    return status;
}
