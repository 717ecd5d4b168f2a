#pragma once
// A label that shows a picture: disabled, it draws the picture as it is
// instead of greyed, so that a question shown read-only keeps its pictures
// as the candidate saw them. Text and the rest of the label draw as a label's.

#include <QLabel>

class PictureLabel : public QLabel {
public:
    explicit PictureLabel(QWidget* parent = nullptr) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};
