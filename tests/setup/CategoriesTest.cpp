// The category dialog of a customised learn exam, driven through its controls.

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "SmallBank.h"
#include "common/ProgramFixture.h"
#include "platform/Twips.h"
#include "setup/FrmSettings.h"
#include "setup/frmcustomizeques.h"
#include "ui/Forms.h"

namespace {

using Row = QPair<int, int>;  // (Qid, catind)

// Reads every Cust_Ques row as a (Qid, catind) pair. Comparing the set size with the record count
// catches a pair stored twice, which the set alone would hide.
QSet<Row> custRows() {
    const db::Recordset rs = gconDb().OpenRecordset("SELECT Qid, catind FROM Cust_Ques");
    QSet<Row> out;
    for (const auto& r : rs.rows()) out.insert({r[0].toInt(), r[1].toInt()});
    EXPECT_EQ(out.size(), rs.RecordCount()) << "a question is in Cust_Ques twice";
    return out;
}

// Boxes are named chkcust(i), with i counting categories from 1. An index with no box gives
// nullptr.
QCheckBox* categoryBox(QWidget* dialog, int i) {
    return dialog->findChild<QCheckBox*>(QStringLiteral("chkcust(%1)").arg(i));
}

}  // namespace

// The grid counts the bank's questions as 4, 3 and 3 over three categories. There is also the
// empty category 4, a question in the missing category 99, and two Cust_Ques rows left from
// before.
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
        // Builds the rows a save should leave for the given categories from the bank's own
        // question-to-category map. Question 5000 is not in bank.qids, so it never appears.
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
    // The headers are compared with their padding, 65 spaces after Category.
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Category" + QString(65, ' '));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "No.of Question Available");

    const QStringList expected[] = {{"1", "Routing", "4"},
                                    {"2", "O'Neil's Switching", "3"},
                                    {"3", "Security", "3"},
                                    {"4", "Wireless", "0"}};
    // There is one row per category, with Wireless counted 0. Category 99 of question 5000 gets no
    // row.
    ASSERT_EQ(grid->rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(grid->item(r, col)->text(), expected[r][col]) << r << "," << col;

    // chkcust(0) stays hidden. Each category has one visible, ticked box, and no box exists past
    // the last category.
    EXPECT_FALSE(child<QCheckBox>(dialog, "chkcust(0)")->isVisibleTo(dialog));
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        QCheckBox* box = categoryBox(dialog, i);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(box->isVisibleTo(dialog));
        // At the template's left and size.
        EXPECT_EQ(box->x(), twips::toPx(8640));
        EXPECT_EQ(box->size(), twips::rect(0, 0, 255, 300).size());
    }
    EXPECT_EQ(categoryBox(dialog, 5), nullptr);
}

// Whether the box stands beside its grid row: its middle within the row's
// height, in the dialog's coordinates.
::testing::AssertionResult besideRow(QTableWidget* grid, QCheckBox* box, int row) {
    // Maps the row's top from the grid viewport into the box's parent and tests the box's middle
    // against the half-open range from top to top plus height. A row at y 40 of height 20 accepts
    // middles 40 through 59.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    const QPoint rowTop = grid->viewport()->mapTo(box->parentWidget(), cell.topLeft());
    const int middle = box->geometry().center().y();
    if (middle >= rowTop.y() && middle < rowTop.y() + cell.height()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "box middle at " << middle << ", row from " << rowTop.y() << " to "
                                         << rowTop.y() + cell.height();
}

TEST_F(CategoriesTest, EachBoxStandsBesideItsOwnRowAtEveryScrollPosition) {
    // Nine categories: more than the grid shows at once.
    for (int c = 5; c <= 9; ++c)
        con().Execute("INSERT INTO Categories ([Index], CatName) VALUES (?, ?)", {c, QString("Category %1").arg(c)});
    auto* dialog = forms::get<frmcustomizeques>();
    dialog->show();
    processEvents();
    auto* grid = child<QTableWidget>(dialog, "msflexcust");
    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the grid should scroll";

    // Checks at the top of the scroll range, one step down, halfway and the bottom.
    for (int value : {bar->minimum(), 1, bar->maximum() / 2, bar->maximum()}) {
        SCOPED_TRACE(value);
        bar->setValue(value);
        int shown = 0;
        for (int i = 1; i <= 9; ++i) {
            SCOPED_TRACE(i);
            QCheckBox* box = categoryBox(dialog, i);
            const QRect cell = grid->visualRect(grid->model()->index(i - 1, 0));
            // A row counts as in sight only when it lies fully inside the viewport. The box must
            // be visible exactly then, so a partly shown row has its box hidden.
            const bool rowInSight = cell.top() >= 0 && cell.bottom() < grid->viewport()->height();
            EXPECT_EQ(box->isVisibleTo(dialog), rowInSight);
            if (rowInSight) {
                ++shown;
                EXPECT_TRUE(besideRow(grid, box, i - 1));
            }
        }
        // At every scroll position more than two boxes must be in sight and in place.
        EXPECT_GT(shown, 2);
    }

    // The candidate unticks the boxes beside two categories, scrolled down:
    // exactly those two are left out.
    bar->setValue(bar->maximum());
    QSet<int> unticked;
    // Grid row r holds category r + 1. Rows 6 and 7 are therefore categories 7 and 8, and their
    // boxes must be chkcust(7) and chkcust(8).
    for (int row : {6, 7}) {
        for (int i = 1; i <= 9; ++i) {
            QCheckBox* box = categoryBox(dialog, i);
            if (box->isVisibleTo(dialog) && besideRow(grid, box, row)) {
                // A real mouse click at the box's centre, so the box's own click handling runs.
                QTest::mouseClick(box, Qt::LeftButton, {}, QRect(QPoint(0, 0), box->size()).center());
                unticked << i;
            }
        }
    }
    EXPECT_EQ(unticked, (QSet<int>{7, 8}));
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(categoryBox(dialog, i)->isChecked(), !unticked.contains(i)) << i;
}

// Each case restores the two earlier rows, ticks only the listed boxes and closes the dialog one
// way. A save writes the questions of the ticked categories, and Wireless adds none. Cancel writes
// every category with questions. The close box leaves the earlier rows.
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
        // All four boxes are set, because the dialog opens with every box ticked and unticking
        // must be explicit.
        for (int i = 1; i <= 4; ++i) categoryBox(dialog, i)->setChecked(c.ticked.contains(i));
        if (c.close)
            clickButton(dialog, c.close);
        else
            dialog->close();
        processEvents();
        EXPECT_FALSE(forms::isLoaded<frmcustomizeques>());
        EXPECT_EQ(custRows(), c.unchanged ? earlier : rowsOf(c.expectedCategories));
        // Question 5000, in the missing category 99, must never be written by any way of closing.
        EXPECT_EQ(count("SELECT count(*) FROM Cust_Ques WHERE Qid = 5000"), 0);
    }
}

// Choosing Custom opens the dialog modally with every box ticked again. Saving without category 1
// leaves 3 + 3 = 6 questions, shown both as the number to ask and as the number available.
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
    // With questions available, the starting question is 1.
    EXPECT_EQ(child<QLineEdit>(settings, "txtStartFrom")->text(), "1");

    // Closed by its close box, the dialog leaves the earlier choice, and the
    // window counts that.
    child<QRadioButton>(settings, "optAll")->click();
    // Cust_Ques is emptied before Custom is chosen again. Closing by the close box then leaves
    // zero rows, and both fields show 0.
    con().Execute("DELETE FROM Cust_Ques");
    child<QRadioButton>(settings, "optCustom")->click();
    forms::ifLoaded<frmcustomizeques>()->close();
    processEvents();
    EXPECT_EQ(child<QLineEdit>(settings, "txtQuestNum")->text(), "0");
    EXPECT_EQ(child<QLineEdit>(settings, "txtStartFrom")->text(), "0");
}
