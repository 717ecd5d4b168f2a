/*
 * Lets the candidate choose which question categories fill Cust_Ques. Form_Load lists each
 * category with a serial number and its question count in a grid, then LoadCatChecks adds one
 * ticked check box per row from a hidden template. placeCatChecks keeps each box beside its row
 * whenever the grid scrolls, resizes or moves. Save & Close refills Cust_Ques with the questions
 * of the ticked categories only, and Cancel refills it with every question whose category exists;
 * each runs in one transaction and then closes the window.
 */
#include "setup/frmcustomizeques.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "ui/Forms.h"

namespace {

QFont controlFont() { return namedFont(QStringLiteral("Book Antiqua"), 11.25); }

// The grid's headings; each column is as wide as its heading, blanks included.
const QStringList& headings() {
    // The Category heading carries 65 trailing blanks because columns are sized to their headings,
    // so this is what makes room for long category names.
    static const QStringList h{QStringLiteral(" S.No  "), QStringLiteral("Category") + QString(65, QLatin1Char(' ')),
                               QStringLiteral("No.of Question Available")};
    return h;
}

// The invisible template of the category check boxes (left, top, width,
// height in twips).
const QRect kTemplate(8640, 1100, 255, 300);

// The questions of the bank with the category they belong to; a question
// whose category does not exist is never among them.
const char* const kQuestionsByCategory =
    "INSERT INTO Cust_Ques (Qid, catind) "
    "SELECT Questions.QId, Categories.[Index] FROM Questions "
    "INNER JOIN Categories ON Categories.[Index] = Questions.CatInd";

}  // namespace

frmcustomizeques::frmcustomizeques(QWidget* parent) : Form(parent) {
    setWindowTitle(QStringLiteral("Customize Questions"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QWidget* c = client();

    lblcust = new QLabel(c);
    lblcust->setObjectName(QStringLiteral("lblcust"));
    lblcust->setFont(controlFont());
    lblcust->setWordWrap(true);
    setPlainText(lblcust, QStringLiteral("Customize the question categories for the exam by checking or "
                                         "unchecking the categories"));
    twips::place(lblcust, 120, 240, 8565, 600);
    // Sized to its text: as high as its lines need at its width.
    lblcust->resize(lblcust->width(), qMax(lblcust->height(), lblcust->heightForWidth(lblcust->width())));

    msflexcust = new QTableWidget(c);
    msflexcust->setObjectName(QStringLiteral("msflexcust"));
    twips::place(msflexcust, 120, 960, 8415, 2895);
    msflexcust->setColumnCount(int(headings().size()));
    msflexcust->setHorizontalHeaderLabels(headings());
    msflexcust->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    msflexcust->verticalHeader()->hide();
    msflexcust->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msflexcust->setSelectionMode(QAbstractItemView::NoSelection);
    // The boxes are placed in the client area rather than inside the grid, so they do not follow
    // it by themselves: viewport resizes and moves (through eventFilter) and scrolling all call
    // placeCatChecks to place them again.
    msflexcust->viewport()->installEventFilter(this);
    connect(msflexcust->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmcustomizeques::placeCatChecks);
    const QFontMetrics fm(msflexcust->horizontalHeader()->font());
    for (int col = 0; col < headings().size(); ++col)
        msflexcust->setColumnWidth(col, fm.horizontalAdvance(headings()[col]) + 12);

    auto* tmpl = new QCheckBox(c);
    tmpl->setFont(controlFont());
    twips::place(tmpl, kTemplate.left(), kTemplate.top(), kTemplate.width(), kTemplate.height());
    tmpl->hide();
    // Slot 0 holds the hidden template, so loaded boxes start at index 1 and box i belongs to grid
    // row i - 1.
    chkcust.reset(QStringLiteral("chkcust"), tmpl);

    cmdcancel = new QPushButton(QStringLiteral("&Cancel"), c);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    cmdcancel->setFont(controlFont());
    twips::place(cmdcancel, 5040, 4080, 1335, 375);
    cmdsaveclose = new QPushButton(QStringLiteral("Save && Close"), c);
    cmdsaveclose->setObjectName(QStringLiteral("cmdsaveclose"));
    cmdsaveclose->setFont(controlFont());
    twips::place(cmdsaveclose, 6600, 4080, 1935, 375);
    connect(cmdcancel, &QPushButton::clicked, this, &frmcustomizeques::cmdcancel_Click);
    connect(cmdsaveclose, &QPushButton::clicked, this, &frmcustomizeques::cmdsaveclose_Click);

    setClientSize(9075, 4650);
    setFixedSize(size());
    centreOnScreen();
}

void frmcustomizeques::Form_Load() {
    const db::Recordset rs = gconDb().OpenRecordset(QStringLiteral(
        "SELECT Categories.[Index], Categories.CatName, "
        "(SELECT count(QId) FROM Questions WHERE Questions.CatInd = Categories.[Index]) AS n "
        "FROM Categories ORDER BY Categories.[Index]"));
    // Emptying the grid first means a second load lists each category once rather than appending
    // duplicate rows.
    msflexcust->setRowCount(0);
    for (const auto& row : rs.rows()) {
        const int r = msflexcust->rowCount();
        msflexcust->insertRow(r);
        // Serial numbers follow grid order from 1, not the category Index, which is kept
        // separately in the name cell.
        msflexcust->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));  // the serial number
        auto* name = new QTableWidgetItem(row[1].toString());
        name->setData(Qt::UserRole, row[0]);  // the category's Index, by which its questions are found
        msflexcust->setItem(r, 1, name);
        msflexcust->setItem(r, 2, new QTableWidgetItem(QString::number(row[2].toInt())));
    }
    LoadCatChecks();
}

void frmcustomizeques::LoadCatChecks() {
    // One ticked box per grid row, at the template's left and size.
    const int categories = msflexcust->rowCount();
    // Every box starts ticked, so saving without changes keeps every category.
    for (int i = 1; i <= categories; ++i) {
        QCheckBox* box = chkcust.load(i);
        twips::place(box, kTemplate.left(), kTemplate.top(), kTemplate.width(), kTemplate.height());
        box->setAccessibleName(msflexcust->item(i - 1, 1)->text());
        box->setChecked(true);
        box->show();
    }
    placeCatChecks();
}

void frmcustomizeques::placeCatChecks() {
    // Each box stands beside its own row, wherever the grid is scrolled; the
    // box of a row scrolled out of sight is hidden with it.
    QWidget* rows = msflexcust->viewport();
    // The second bound stops at the last loaded box, so a row without its own box is skipped.
    for (int r = 1; r <= msflexcust->rowCount() && r < chkcust.count(); ++r) {
        QCheckBox* box = chkcust[r];
        const int rowTop = msflexcust->rowViewportPosition(r - 1);
        const int rowHeight = msflexcust->rowHeight(r - 1);
        // Centres the box on its row: a row at viewport y 40 and 30 pixels high, with a box 20
        // high, gives y 45, which is then mapped into client coordinates; x stays at the
        // template's left.
        const QPoint at = rows->mapTo(client(), QPoint(0, rowTop + (rowHeight - box->height()) / 2));
        box->move(box->x(), at.y());
        // A row only partly in view hides its box as well, so a box never covers the header or
        // lies below the grid.
        box->setVisible(rowTop >= 0 && rowTop + rowHeight <= rows->height());
    }
}

bool frmcustomizeques::eventFilter(QObject* watched, QEvent* event) {
    if (watched == msflexcust->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeCatChecks();
    return Form::eventFilter(watched, event);
}

void frmcustomizeques::SaveCustQues() {
    db::Connection& con = gconDb();
    // The delete and every insert are committed together by the single commit after the loop.
    db::Transaction t(con);
    con.Execute(QStringLiteral("DELETE FROM Cust_Ques"));
    const QString byCategory =
        QLatin1String(kQuestionsByCategory) + QStringLiteral(" WHERE Categories.[Index] = ? ORDER BY Questions.QId");
    // One insert per ticked row, bound to the category Index kept in that row's name cell; when no
    // box is ticked Cust_Ques is left empty.
    for (int r = 1; r <= msflexcust->rowCount(); ++r) {
        if (chkcust[r] && chkcust[r]->isChecked())
            con.Execute(byCategory, {msflexcust->item(r - 1, 1)->data(Qt::UserRole)});
    }
    t.commit();
}

void frmcustomizeques::cmdsaveclose_Click() {
    SaveCustQues();
    forms::unload(this);
}

void frmcustomizeques::cmdcancel_Click() {
    // Every question of the bank, category by category.
    db::Connection& con = gconDb();
    db::Transaction t(con);
    con.Execute(QStringLiteral("DELETE FROM Cust_Ques"));
    // Unlike saving, this takes every category regardless of the boxes, ordered by category and
    // then by question id.
    con.Execute(QLatin1String(kQuestionsByCategory) + QStringLiteral(" ORDER BY Categories.[Index], Questions.QId"));
    t.commit();
    forms::unload(this);
}
