// The question list window: its controls, the build of the grid, the jump,
// the filter walks and End Exam.

#include "grading/frmReview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "exam/ChildFrame.h"
#include "exam/frmExam.h"
#include "grading/GridFormat.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/MsgBox.h"
#include "platform/PictureFile.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"
#include "ui/Banner.h"
#include "ui/Forms.h"

const QString frmReview::kBookmarkedOnly = QStringLiteral("Bookmarked Questions only");
const QString frmReview::kUnansweredOnly = QStringLiteral("Unanswered Questions only");
const QString frmReview::kIncorrectOnly = QStringLiteral("Incorrect Questions only");

namespace {

constexpr std::uint32_t kBookmarkColour = 0xC0C0FF;
constexpr double kWindowPoints = 9.75;    // the grid
constexpr double kControlPoints = 11.25;  // labels, buttons, frames, the filter box
constexpr int kGridRowHeight = 390;       // ten grid rows (the header one of them) fit without a scroll bar
enum Column { SNo, QID, Question, Attempted };

// A run-time error of the jump, reported as its number and description run
// together ("3021-No current record.").
struct JumpError {
    int number;
    QString description;
    QString text() const { return QString::number(number) + u'-' + description; }
};
constexpr int kNoCurrentRecord = 3021;  // a row read that is not there
constexpr int kStatementFailed = 3146;  // the database refused a statement

// Centres the Attempted picture in its cell.
class CentredPictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->decorationAlignment = Qt::AlignCenter;
    }
};

}  // namespace

const QString& frmReview::gridFormat() {
    static const QString format =
        QStringLiteral("< S.No |<QID |<Question") + QString(114, u' ') + QStringLiteral("|<Attempted");
    return format;
}

frmReview::frmReview() {
    menus = buildMenuBar(this, MenuWindow::QuestionList);
    buildControls();
    // The design's outer size of 11865 x 8265 twips less its border, caption and menu bar.
    makeFixedChildFrame(this, QStringLiteral("Review "), 11775, 7935);
}

void frmReview::buildControls() {
    QWidget* c = client();
    c->setFont(namedFont(QStringLiteral("Book Antiqua"), kWindowPoints));
    const QFont controlFont = namedFont(QStringLiteral("Book Antiqua"), kControlPoints);

    Picture1 = newControl<QLabel>(c, QStringLiteral("Picture1"), 240, 120, 11415, 1095);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Frame2 = newControl<QFrame>(c, QStringLiteral("Frame2"), 240, 1200, 11415, 735);
    Frame2->setFrameShape(QFrame::StyledPanel);
    Frame2->setFont(controlFont);
    newTextLabel(Frame2, QStringLiteral("Label1"), QStringLiteral(" Candidate Name :"), 120, 225, 2040, 315);
    lblCandName1 = newTextLabel(Frame2, QStringLiteral("lblCandName1"), {}, 2160, 225, 2520, 315);
    newTextLabel(Frame2, QStringLiteral("Label2"), QStringLiteral(" Exam Name :"), 4680, 225, 1560, 315);
    lblExamName1 = newTextLabel(Frame2, QStringLiteral("lblExamName1"), {}, 6240, 225, 3240, 315);
    lblTime = addTimeLabel(Frame2, 9480, 165, 1815, 400);
    lblTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTime->setText(QStringLiteral("Time"));

    fraReview = newControl<QGroupBox>(c, QStringLiteral("fraReview"), 240, 1920, 11415, 4935);
    fraReview->setTitle(QStringLiteral("Please Click On Questions to Review"));
    fraReview->setFont(controlFont);
    msgReview = newControl<QTableWidget>(fraReview, QStringLiteral("msgReview"), 240, 480, 10695, 3975);
    msgReview->setFont(c->font());
    msgReview->setAccessibleName(fraReview->title());
    lblColor = newControl<QLabel>(fraReview, QStringLiteral("lblColor"), 240, 4575, 255, 255);
    lblColor->setAutoFillBackground(true);
    setBackColor(lblColor, kBookmarkColour);
    newTextLabel(fraReview, QStringLiteral("Label3"), QStringLiteral("Indicates BookMarked Questions"), 600, 4545, 4000,
                 315);

    Frame5 = newControl<QFrame>(c, QStringLiteral("Frame5"), 240, 6960, 11415, 855);
    Frame5->setFrameShape(QFrame::StyledPanel);
    Frame5->setFont(controlFont);
    cmdClose =
        newControl<QPushButton>(Frame5, QStringLiteral("cmdClose"), 960, 240, 1335, 375, QStringLiteral("&Close"));
    auto* reviewCaption =
        newTextLabel(Frame5, QStringLiteral("Label4"), QStringLiteral("Review :"), 4320, 270, 1095, 315);
    cmbreview = newControl<QComboBox>(Frame5, QStringLiteral("cmbreview"), 5520, 240, 3135, 375);
    cmbreview->setPlaceholderText(QStringLiteral("[SELECT]"));
    cmbreview->setAccessibleName(reviewCaption->text());
    reviewCaption->setBuddy(cmbreview);
    cmdGrade =
        newControl<QPushButton>(Frame5, QStringLiteral("cmdGrade"), 9240, 240, 1575, 375, QStringLiteral(" &End Exam"));
    cmdRevUnAns = newControl<QPushButton>(Frame5, QStringLiteral("cmdRevUnAns"), 2520, 240, 3375, 375,
                                          QStringLiteral(" R&eview Unanswered Questions"));
    cmdRevUnAns->hide();

    // The grid: read-only rows, its columns as the format string gives them.
    setFormatString(msgReview, gridFormat());
    shareGridWidth(msgReview, Question);  // the question text takes what the other columns leave
    msgReview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgReview->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgReview->setSelectionMode(QAbstractItemView::SingleSelection);
    msgReview->setWordWrap(false);
    msgReview->setTextElideMode(Qt::ElideRight);  // a question too long for its cell ends in "..."
    msgReview->verticalHeader()->hide();
    msgReview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    msgReview->verticalHeader()->setDefaultSectionSize(twips::toPx(kGridRowHeight));
    msgReview->horizontalHeader()->setFixedHeight(twips::toPx(kGridRowHeight));
    msgReview->horizontalHeader()->setHighlightSections(false);
    msgReview->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    msgReview->setItemDelegateForColumn(Attempted, new CentredPictureDelegate(msgReview));
    msgReview->viewport()->setMouseTracking(true);
    msgReview->viewport()->installEventFilter(this);
    msgReview->horizontalHeader()->setMouseTracking(true);
    msgReview->horizontalHeader()->installEventFilter(this);
    msgReview->installEventFilter(this);

    connect(msgReview, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { msgReview_DblClick(row); });
    connect(cmbreview, &QComboBox::activated, this, &frmReview::cmbreview_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmReview::cmdClose_Click);
    connect(cmdGrade, &QPushButton::clicked, this, &frmReview::cmdGrade_Click);
}

void frmReview::Form_Load() {
    showBanner({Picture1});

    FillReviewCombo();
    try {
        fillGrid(marking::markReviewList(gblnCertMode));
    } catch (const db::DbError& e) {
        // Nothing was written (the marks are one transaction); the list stays empty.
        MsgBox(QStringLiteral("The question list could not be read from the database.\n%1")
                   .arg(QString::fromUtf8(e.what())),
               MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Review"));
    }
    shareGridWidth(msgReview, Question);  // the rows are in: room for a scroll bar only if they need one
    setPlainText(lblCandName1, gstrCandName);
    setPlainText(lblExamName1, gstrExamName);
    gblnRevUnans = false;
}

void frmReview::FillReviewCombo() {
    cmbreview->clear();
    cmbreview->addItems({kBookmarkedOnly, kUnansweredOnly});
    if (!gblnCertMode) cmbreview->addItem(kIncorrectOnly);
    cmbreview->setCurrentIndex(-1);  // "[SELECT]" until a choice is made
}

void frmReview::fillGrid(const QVector<ReviewListRow>& rows) {
    const QPixmap answered = QPixmap::fromImage(readPicture(appFile(QStringLiteral("\\correct.gif"))));
    const QPixmap unanswered = QPixmap::fromImage(readPicture(appFile(QStringLiteral("\\incorrect.gif"))));
    const QBrush bookmarked(vbColor(kBookmarkColour));

    msgReview->setUpdatesEnabled(false);
    msgReview->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const ReviewListRow& row = rows[r];
        auto cell = [&](Column col, const QString& text) {
            auto* item = new QTableWidgetItem(text);  // plain text, never rich text
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (row.bookmarked) item->setBackground(bookmarked);
            msgReview->setItem(r, col, item);
            return item;
        };
        cell(SNo, QString::number(row.index));
        cell(QID, QString::number(row.qid));
        cell(Question, shownText(row.text));  // one line of the grid shows no more
        QTableWidgetItem* picture = cell(Attempted, {});
        if (row.answered) {
            const QPixmap& icon = *row.answered ? answered : unanswered;
            if (!icon.isNull()) picture->setData(Qt::DecorationRole, icon);
            picture->setData(Qt::AccessibleTextRole,
                             *row.answered ? QStringLiteral("Answered") : QStringLiteral("Not answered"));
        }
    }
    msgReview->setUpdatesEnabled(true);
}

void frmReview::setExamTimeText(const QString& text) { setPlainText(lblTime, text); }

void frmReview::cmdClose_Click() { forms::unload(this); }

void frmReview::cmdGrade_Click() {
    // The exam bookmarks are emptied by the end of the exam itself, so that a
    // No to the exam window's question keeps them.
    if (frmExam* exam = forms::ifLoaded<frmExam>())
        exam->cmdEndExam_Click();
    else
        forms::unload(this);
}

void frmReview::cmbreview_Click() {
    frmExam* exam = forms::ifLoaded<frmExam>();
    if (!exam) return;
    const QString choice = cmbreview->currentText();
    if (choice == kBookmarkedOnly) {
        gblnRevBookmark = true;
        exam->rev_bookmarkques();
    } else if (choice == kUnansweredOnly) {
        gblnRevUnans = true;
        exam->rev_unansques();
    } else if (choice == kIncorrectOnly) {
        gblnRevIncorrect = true;
        exam->rev_incorrectques();
    } else {
        return;
    }
    hide();  // whether or not the walk started; the exam window unloads the list
}

void frmReview::msgReview_DblClick(int row) {
    if (row < 0 || row >= msgReview->rowCount()) return;
    msgReview->setCurrentCell(row, SNo);
    frmExam* exam = forms::ifLoaded<frmExam>();
    if (!exam) return;
    try {
        // The row is looked up before anything on the exam window changes.
        const int index = msgReview->item(row, SNo)->text().toInt();
        const db::Recordset rs =
            gconDb().OpenRecordset(QStringLiteral("SELECT QId FROM QuestIds WHERE [Index] = ?"), {index});
        if (rs.Eof()) throw JumpError{kNoCurrentRecord, QStringLiteral("No current record.")};
        const int qid = rs.Fields(0).toInt();
        if (!exam->canDisplay(qid)) {
            exam->noticeSkipped(qid);  // the question on screen stays, and so does the list
            return;
        }
        showOnExamWindow(index, qid);
    } catch (const JumpError& e) {
        MsgBox(e.text(), MsgButtons::Ok, MsgIcon::None);
        return;
    } catch (const db::DbError& e) {
        MsgBox(JumpError{kStatementFailed, QString::fromUtf8(e.what())}.text(), MsgButtons::Ok, MsgIcon::None);
        return;
    }
    forms::unload(this);
}

void frmReview::showOnExamWindow(int index, int qid) {
    frmExam& exam = *forms::ifLoaded<frmExam>();
    exam.mintCurQuesInd = index;
    exam.ClearQuesControls(exam.strQuestType);
    // The display sets both bookmark boxes from the tables, whatever the mode.
    exam.DispQuestNOpts(qid);
}

bool frmReview::pointsAtQuestion(int xTwips, int yTwips, int headerHeightTwips, int gridRows, int gridWidthTwips) {
    if (headerHeightTwips <= 0) return false;
    const int row = yTwips / headerHeightTwips;
    if (row <= 0 || row >= gridRows) return false;
    // Beyond ten rows the vertical scroll bar takes the right edge.
    return xTwips <= gridWidthTwips - (gridRows <= 10 ? 110 : 380);
}

void frmReview::msgReview_MouseMove(int x, int y) {
    const bool over =
        pointsAtQuestion(twips::fromPx(x), twips::fromPx(y), twips::fromPx(msgReview->horizontalHeader()->height()),
                         msgReview->rowCount() + 1, twips::width(msgReview));
    msgReview->setToolTip(over ? QStringLiteral("Please Double click to go to that question.") : QString());
}

bool frmReview::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseMove &&
        (watched == msgReview->viewport() || watched == msgReview->horizontalHeader())) {
        const QPoint at =
            static_cast<QWidget*>(watched)->mapTo(msgReview, static_cast<QMouseEvent*>(e)->position().toPoint());
        msgReview_MouseMove(at.x(), at.y());
    } else if (e->type() == QEvent::KeyPress && watched == msgReview) {
        // Enter on a row does what a double-click does.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            msgReview_DblClick(msgReview->currentRow());
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}
