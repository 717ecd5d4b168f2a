#include "exam/SimulatorQuestion.h"

#include <QFrame>
#include <QPushButton>

#include "exam/frmExam.h"

void SimulatorQuestion::show(frmExam& exam) {
    exam.fraQuestion->show();
    exam.cmdSimulator->show();
    exam.cmdShowAns->setEnabled(false);
    exam.cmdreset->setEnabled(false);
    if (m_kind == SimulatorKind::Simulation) exam.cmdFlash->setEnabled(false);
}
