#include "platform/Text.h"

#include <QLabel>

// The functions of Text.h that touch a widget, built with the windows; the
// rest of Text.h is plain text handling that the rules use as well.

namespace {

// The dynamic property holding a label's whole text while it shows less.
constexpr char kWholeText[] = "quorendWholeText";

}  // namespace

void setPlainText(QLabel* label, const QString& text) {
    label->setTextFormat(Qt::PlainText);
    const QString shown = shownText(text);
    label->setText(shown);
    // Kept beside the text shown, and only while it differs from it.
    label->setProperty(kWholeText, shown.size() == text.size() ? QVariant() : QVariant(text));
}

QString wholeText(const QLabel* label) {
    const QVariant whole = label->property(kWholeText);
    // A text set since by other means is the label's whole text.
    if (whole.isValid() && label->text() == shownText(whole.toString())) return whole.toString();
    return label->text();
}
