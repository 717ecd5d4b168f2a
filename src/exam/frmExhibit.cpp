/*
 * Shows the current question's exhibit picture in a fixed frame with scroll bars. The constructor
 * places each control in twips and wires the bars and Close. Form_Load shows gintCurQId and resets
 * and hides both bars; loadPicture then reads the question's ExhibitPath, loads the file and
 * records its size in twips. exhibitLayout gives the picture's place and whether, and how far,
 * each bar scrolls. When nothing loads, lblNoPicture gives the reason and the bars stay hidden.
 */
#include "exam/frmExhibit.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

#include "exam/ChildFrame.h"
#include "exam/ExhibitLayout.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/PictureFile.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"
#include "platform/ShellWord.h"

namespace {
// Frame and bar sizes in twips; the bars sit inside the frame along its bottom and right edges,
// each shortened by the bar thickness so they do not meet in the corner.
constexpr int kFrameWidth = 10215;
constexpr int kFrameHeight = 6375;
constexpr int kBarThickness = 255;

QScrollBar* makeBar(Qt::Orientation o, QWidget* parent, const QString& name) {
    auto* bar = new QScrollBar(o, parent);
    bar->setObjectName(name);
    bar->setSingleStep(kExhibitScrollChange);
    bar->setPageStep(kExhibitScrollChange);
    // No range until Form_Load sets the maximum from exhibitLayout.
    bar->setRange(0, 0);
    return bar;
}
}  // namespace

frmExhibit::frmExhibit() {
    QWidget* c = client();
    lblQuestID = new QLabel(QStringLiteral("QuestionID:"), c);
    lblQuestID->setObjectName(QStringLiteral("lblQuestID"));
    twips::place(lblQuestID, 240, 240, 1215, 285);
    lblQId = new QLabel(c);
    lblQId->setObjectName(QStringLiteral("lblQId"));
    twips::place(lblQId, 1500, 240, 1800, 285);
    lblTime = addTimeLabel(c, 7920, 160, 2055, 400);
    lblTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    fraexhibit = new QFrame(c);
    fraexhibit->setObjectName(QStringLiteral("fraexhibit"));
    twips::place(fraexhibit, 0, 720, kFrameWidth, kFrameHeight);
    picExhibitImg = new QLabel(fraexhibit);
    picExhibitImg->setObjectName(QStringLiteral("picExhibitImg"));
    // Zero size until Form_Load places it at the loaded picture's size.
    twips::place(picExhibitImg, 120, 240, 0, 0);
    lblNoPicture = new QLabel(fraexhibit);
    lblNoPicture->setObjectName(QStringLiteral("lblNoPicture"));
    lblNoPicture->setAlignment(Qt::AlignCenter);
    lblNoPicture->setWordWrap(true);
    twips::place(lblNoPicture, 600, 2700, kFrameWidth - 1200, 900);
    lblNoPicture->hide();
    hscrexhibit = makeBar(Qt::Horizontal, fraexhibit, QStringLiteral("hscrexhibit"));
    twips::place(hscrexhibit, 0, kFrameHeight - kBarThickness, kFrameWidth - kBarThickness, kBarThickness);
    VScrexhibit = makeBar(Qt::Vertical, fraexhibit, QStringLiteral("VScrexhibit"));
    twips::place(VScrexhibit, kFrameWidth - kBarThickness, 0, kBarThickness, kFrameHeight - kBarThickness);

    cmdClose = addCommandButton(c, QStringLiteral("&Close"), QStringLiteral("cmdClose"), 4500, 7215, 1215, 375);

    connect(hscrexhibit, &QScrollBar::valueChanged, this, &frmExhibit::hscrexhibit_Change);
    connect(VScrexhibit, &QScrollBar::valueChanged, this, &frmExhibit::VScrexhibit_Change);
    connect(cmdClose, &QPushButton::clicked, this, &frmExhibit::cmdClose_Click);

    // The design's outer size of 10290 x 7950 twips less its border and caption.
    makeFixedChildFrame(this, QStringLiteral("Exhibit"), kFrameWidth, 7680);
}

void frmExhibit::Form_Load() {
    lblQId->setText(QString::number(gintCurQId));
    for (QScrollBar* bar : {hscrexhibit, VScrexhibit}) {
        bar->setValue(0);
        bar->hide();
    }

    if (loadPicture(gintCurQId)) {
        const ExhibitLayout l = exhibitLayout(twips::width(fraexhibit), twips::height(fraexhibit), m_picWidth,
                                              m_picHeight);
        // Layout positions are rounded to whole twips; the picture keeps its loaded size.
        twips::place(picExhibitImg, int(std::lround(l.left)), int(std::lround(l.top)), m_picWidth, m_picHeight);
        if (l.vBar) {
            VScrexhibit->setMaximum(l.vMax);
            VScrexhibit->show();
            // Raised so the bar stays above the picture, which shares the frame.
            VScrexhibit->raise();
        }
        if (l.hBar) {
            hscrexhibit->setMaximum(l.hMax);
            hscrexhibit->show();
            hscrexhibit->raise();
        }
    }

    if (gblnGradeReview || gblnViewSaved) lblTime->hide();
}

bool frmExhibit::loadPicture(int qid) {
    const db::Recordset rs =
        gconDb().OpenRecordset(QStringLiteral("SELECT ExhibitPath FROM Questions WHERE QId = ?"), {qid});
    const QString path = rs.Eof() ? QString() : rs.Text(QStringLiteral("ExhibitPath"));
    // No row, an empty path and NA all count as no exhibit.
    if (path.isEmpty() || path == QLatin1String("NA")) {
        setPlainText(lblNoPicture, QStringLiteral("This question has no exhibit."));
        lblNoPicture->show();
        return false;
    }

    QString why;
    const QImage image = readPicture(appFile(path), {}, &why);
    if (image.isNull()) {
        setPlainText(lblNoPicture, QStringLiteral("The exhibit %1 could not be shown: %2").arg(quoted(path), why));
        lblNoPicture->show();
        return false;
    }
    picExhibitImg->setPixmap(QPixmap::fromImage(image));
    // Stored in twips because exhibitLayout and the frame are measured in twips.
    m_picWidth = twips::fromPx(image.width());
    m_picHeight = twips::fromPx(image.height());
    return true;
}

// The horizontal bar moves the picture left of the frame edge by its value, starting from 0; the
// vertical bar offsets from kExhibitScrolledTop, not from the top that exhibitLayout chose.
void frmExhibit::hscrexhibit_Change(int value) { twips::move(picExhibitImg, -value, twips::top(picExhibitImg)); }

void frmExhibit::VScrexhibit_Change(int value) {
    twips::move(picExhibitImg, twips::left(picExhibitImg), kExhibitScrolledTop - value);
}

void frmExhibit::cmdClose_Click() { forms::unload(this); }

void frmExhibit::setExamTimeText(const QString& text) { lblTime->setText(text); }
