// The category dialog of a customised learn exam, driven through its controls.

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>

#include "SmallBank.h"
#include "common/ProgramFixture.h"
#include "platform/Twips.h"
#include "setup/FrmSettings.h"
#include "setup/frmcustomizeques.h"
#include "ui/Forms.h"

namespace {

using Row = QPair<int, int>;  // (Qid, catind)

QSet<Row> custRows() {
    const db::Recordset rs = gconDb().OpenRecordset("SELECT Qid, catind FROM Cust_Ques");
    QSet<Row> out;
    for (const auto& r : rs.rows()) out.insert({r[0].toInt(), r[1].toInt()});
    EXPECT_EQ(out.size(), rs.RecordCount()) << "a question is in Cust_Ques twice";
    return out;
}

QCheckBox* categoryBox(QWidget* dialog, int i) {
    return dialog->findChild<QCheckBox*>(QStringLiteral("chkcust(%1)").arg(i));
}

}  // namespace

class CategoriesTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // Three categories with questions, one (with a quote in its name)
        // without, and a question whose category does not exist.
        bank = SmallBank::build(10, {"Routing", "O'Neil's Switching", "Security"});
        con().Execute("INSERT INTO Categories ([Index], CatName) VALUES (4, 'Wireless')");
        con().Execute("INSERT INTO Questions (QId, QType, CatInd) VALUES (5000, 'S', 99)");
        // What an earlier customisation left behind.
        con().Execute("INSERT INTO Cust_Ques (Qid, catind) VALUES (1000, 1), (1007, 2)");
    }

    // The rows of the questions of the given categories.
    QSet<Row> rowsOf(const QVector<int>& categories) const {
        QSet<Row> out;
        for (const int q : bank.qids)
            if (categories.contains(bank.category.value(q))) out.insert({q, bank.category.value(q)});
        return out;
    }

    SmallBank bank;
};

TEST_F(CategoriesTest, ListsEveryCategoryWithATickedBoxBesideIt) {
    auto* dialog = forms::get<frmcustomizeques>();
    EXPECT_EQ(dialog->windowTitle(), "Customize Questions");
    auto* grid = child<QTableWidget>(dialog, "msflexcust");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), " S.No  ");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Category" + QString(65, ' '));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "No.of Question Available");

    const QStringList expected[] = {{"1", "Routing", "4"},
                                    {"2", "O'Neil's Switching", "3"},
                                    {"3", "Security", "3"},
                                    {"4", "Wireless", "0"}};
    ASSERT_EQ(grid->rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(grid->item(r, col)->text(), expected[r][col]) << r << "," << col;

    EXPECT_FALSE(child<QCheckBox>(dialog, "chkcust(0)")->isVisibleTo(dialog));
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        QCheckBox* box = categoryBox(dialog, i);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(box->isVisibleTo(dialog));
        // Every 335 twips from 1435 down, at the template's left.
        EXPECT_EQ(box->geometry(), twips::rect(8640, 1100 + 335 * i, 255, 300));
    }
    EXPECT_EQ(categoryBox(dialog, 5), nullptr);
}

TEST_F(CategoriesTest, EachWayOfClosingLeavesItsChoice) {
    const QSet<Row> earlier{{1000, 1}, {1007, 2}};
    struct Case {
        const char* what;
        QVector<int> ticked;  // the boxes left ticked
        const char* close;    // the button pressed, or nullptr for the close box
        QVector<int> expectedCategories;
        bool unchanged;
    };
    const Case cases[] = {
        {"save with every box ticked", {1, 2, 3, 4}, "cmdsaveclose", {1, 2, 3}, false},
        {"save two categories, one of them named with a quote", {2, 3}, "cmdsaveclose", {2, 3}, false},
        {"save only a category without questions", {4}, "cmdsaveclose", {}, false},
        {"save with no box ticked", {}, "cmdsaveclose", {}, false},
        {"cancel, whatever is ticked", {1}, "cmdcancel", {1, 2, 3}, false},
        {"close box", {1}, nullptr, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        con().Execute("DELETE FROM Cust_Ques");
        con().Execute("INSERT INTO Cust_Ques (Qid, catind) VALUES (1000, 1), (1007, 2)");
        auto* dialog = forms::get<frmcustomizeques>();
        for (int i = 1; i <= 4; ++i) categoryBox(dialog, i)->setChecked(c.ticked.contains(i));
        if (c.close)
            clickButton(dialog, c.close);
        else
            dialog->close();
        processEvents();
        EXPECT_FALSE(forms::isLoaded<frmcustomizeques>());
        EXPECT_EQ(custRows(), c.unchanged ? earlier : rowsOf(c.expectedCategories));
        EXPECT_EQ(count("SELECT count(*) FROM Cust_Ques WHERE Qid = 5000"), 0);
    }
}

TEST_F(CategoriesTest, TheSettingsWindowCountsTheChoiceOnceTheDialogCloses) {
    auto* settings = forms::get<FrmSettings>();
    forms::showModeless(settings);
    child<QRadioButton>(settings, "optCustom")->click();
    auto* dialog = forms::ifLoaded<frmcustomizeques>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isShownModal());
    EXPECT_TRUE(dialog->isVisible());
    // All boxes start ticked again, whatever was chosen before.
    EXPECT_TRUE(categoryBox(dialog, 2)->isChecked());
    categoryBox(dialog, 1)->setChecked(false);
    clickButton(dialog, "cmdsaveclose");
    processEvents();
    EXPECT_EQ(child<QLineEdit>(settings, "txtQuestNum")->text(), "6");
    EXPECT_EQ(child<QLabel>(settings, "lblAvailQuest")->text(), "6");
    EXPECT_EQ(child<QLineEdit>(settings, "txtStartFrom")->text(), "1");

    // Closed by its close box, the dialog leaves the earlier choice, and the
    // window counts that.
    child<QRadioButton>(settings, "optAll")->click();
    con().Execute("DELETE FROM Cust_Ques");
    child<QRadioButton>(settings, "optCustom")->click();
    forms::ifLoaded<frmcustomizeques>()->close();
    processEvents();
    EXPECT_EQ(child<QLineEdit>(settings, "txtQuestNum")->text(), "0");
    EXPECT_EQ(child<QLineEdit>(settings, "txtStartFrom")->text(), "0");
}
