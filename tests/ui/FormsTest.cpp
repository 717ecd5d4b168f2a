// Windows are created on first touch and reached by their class: a window
// whose load fails is not kept half-built.

#include <QGroupBox>
#include <QRadioButton>

#include "common/ProgramFixture.h"
#include "setup/frmMode.h"
#include "ui/Forms.h"

class FormsTest : public ProgramFixture {};

TEST_F(FormsTest, AWindowWhoseLoadFailsIsLoadedAfreshAtTheNextTouch) {
    // The mode window's load writes the configuration; without its table the
    // load fails half-way, after the window's controls were built.
    con().Execute("ALTER TABLE AdminConfig RENAME TO AdminConfigAway");
    EXPECT_THROW(forms::get<frmMode>(), db::DbError);
    EXPECT_EQ(forms::ifLoaded<frmMode>(), nullptr);
    processEvents();
    EXPECT_TRUE(forms::loaded().isEmpty());

    con().Execute("ALTER TABLE AdminConfigAway RENAME TO AdminConfig");
    frmMode* mode = forms::get<frmMode>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(forms::ifLoaded<frmMode>(), mode);
    // The load ran to its end this time: the exam list is built.
    EXPECT_NE(mode->findChild<QRadioButton*>("optExamNum(1)"), nullptr);
    EXPECT_EQ(mode->fraMode->title(), "Torvel 371-905 Practice Tests");
}
