#pragma once
// Hotspot questions ("HS") on the exam window: the question text above a
// picture; a click on the picture puts the exam window's marker `Pichsicon`
// with its top-left corner at the click point. The marker's place is kept
// here in twips; whether it lies on the target is judged when it is saved
// (HotspotRules.h).

#include <optional>

#include "exam/QuestionType.h"
#include "questions/HotspotRules.h"
#include "questions/TypeFrame.h"

class PictureArea;
class QLabel;

class HotspotQuestion : public QuestionType {
public:
    void install(QuestionHost& exam) override;
    void resetScreen(QuestionHost& exam) override;
    void show(QuestionHost& exam) override;
    void save(QuestionHost& exam) override { SaveHotspot(); }
    // Leaving the question, Reset and Show Ans off hide the marker.
    void clear(QuestionHost& exam) override { HideHotspotAns(); }
    void reset(QuestionHost& exam) override { HideHotspotAns(); }
    void showAnswer(QuestionHost& exam) override { ShowHotspotCorrectAns(); }
    void hideAnswer(QuestionHost& exam) override { HideHotspotAns(); }
    void resetView(QuestionHost& exam, ViewReset why, bool showAnsTurnedOff) override;
    // The window's resize scales every control: the picture keeps its own
    // size under the label, the marker its place on the picture.
    void relayout(QuestionHost& exam) override;

    void ShowHotspotQuestText(QuestionHost& exam);
    void ShowHotspotPicture(QuestionHost& exam);
    void SaveHotspot();
    void ShowHotspotCorrectAns();
    void HideHotspotAns();
    // A press on the picture at a screen point (any button).
    void Pichstype_MouseDown(QPoint globalPos);

    // The marker on screen, in twips on the picture; none while hidden.
    std::optional<hotspot::Marker> marker() const;

private:
    void placeMarker(const hotspot::Marker& m);
    void sizePicture();
    void stack();

    TypeFrame m_frame;
    PictureArea* Pichstype = nullptr;
    QLabel* Pichsicon = nullptr;  // the exam window's marker, laid on the picture
    std::optional<hotspot::Marker> m_marker;
    std::optional<hotspot::Picture> m_picture;
    int m_qid = 0;
};
