#pragma once
// Picture drag-and-drop questions ("DT1") on the exam window: the question
// text and the Simulator button, which opens the picture drag-and-drop window
// for the question; Show Ans and Reset are disabled. The answer is written by
// that window, never by the exam window.

#include "exam/QuestionType.h"

class PictureDragDropQuestion : public QuestionType {
public:
    bool usesQuestionLabel() const override { return true; }
    void show(QuestionHost& exam) override;
    Form* simulatorWindow(QuestionHost& exam) override;
    void examClosing(QuestionHost& exam) override;
};
