// The drag-and-drop component driven by synthetic mouse events on real
// (offscreen) widgets: drops on a target and outside, hover colours, the hit
// test on scrolled targets, autoscroll, what does not start a drag.

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

#include <gtest/gtest.h>

#include "platform/Twips.h"
#include "questions/DragDrop.h"

namespace {

constexpr std::uint32_t kSource = 0xFFC0FF;
constexpr std::uint32_t kNormal = 0xFFC0C0;

QColor back(const QWidget* w) { return w->palette().color(QPalette::Window); }

QLabel* makeLabel(QWidget* parent, const QString& name, QRect geometry, std::uint32_t colour) {
    auto* l = new QLabel(name, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    setBackColor(l, colour);
    l->show();
    return l;
}

class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        source = makeLabel(window.get(), "source", {10, 10, 80, 20}, kSource);
        other = makeLabel(window.get(), "other", {10, 40, 80, 20}, 0xC0FFFF);
        slot = makeLabel(window.get(), "slot", {200, 100, 60, 20}, kNormal);
        window->show();
        QTest::qWait(0);
        drag.addSource(source);
        drag.addSource(other);
        drag.addTarget(slot);
        drag.setHoverColours(std::nullopt, kNormal);
        drag.onDrop = [this](QLabel* t, QLabel* s) { drops << qMakePair(t, s); };
        drag.onDropOutside = [this](QLabel* s) { outside << s; };
        drag.onHover = [this](QLabel* t, DragDrop::Hover h, QPoint) { hovers << qMakePair(t->objectName(), h); };
    }

    // The point `at` of `w`, in the coordinates of `from` (events go to the
    // pressed label, as the pointer's implicit grab sends them).
    static QPoint in(QWidget* from, QWidget* w, QPoint at) { return from->mapFromGlobal(w->mapToGlobal(at)); }
    static QPoint centre(QWidget* w) { return w->rect().center(); }

    void press(QLabel* s, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(s, b, {}, centre(s)); }
    void moveOver(QLabel* s, QWidget* w, QPoint at) { QTest::mouseMove(s, in(s, w, at)); }
    void release(QLabel* s, QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(s, b, {}, in(s, w, at));
    }

    std::unique_ptr<QWidget> window;
    QLabel* source = nullptr;
    QLabel* other = nullptr;
    QLabel* slot = nullptr;
    DragDrop drag;
    QList<QPair<QLabel*, QLabel*>> drops;
    QList<QLabel*> outside;
    QList<QPair<QString, DragDrop::Hover>> hovers;
};

TEST_F(DragDropTest, DropOnATargetAndOutsideWithTheFloatingLabelFollowingThePointer) {
    press(source);
    EXPECT_FALSE(drag.dragging());  // a press alone starts nothing
    moveOver(source, window.get(), {150, 300});
    ASSERT_TRUE(drag.dragging());
    QLabel* floating = drag.floatingLabel();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->text(), source->text());
    EXPECT_TRUE(floating->isVisible());
    EXPECT_TRUE(floating->geometry().contains(QPoint(150, 300)));
    moveOver(source, slot, {5, 5});
    EXPECT_TRUE(floating->geometry().contains(slot->mapTo(window.get(), QPoint(5, 5))));
    release(source, slot, {5, 5});
    EXPECT_FALSE(drag.dragging());
    ASSERT_EQ(drops.size(), 1);
    EXPECT_EQ(drops[0], qMakePair(slot, source));
    EXPECT_FALSE(floating->isVisible());

    // Again, dropped beside the slot: nothing dropped on it.
    press(other);
    moveOver(other, slot, {30, 10});
    release(other, slot, {70, 10});
    EXPECT_EQ(drops.size(), 1);
    EXPECT_EQ(outside, QList<QLabel*>{other});
}

TEST_F(DragDropTest, EventsThroughTheWindowReachTheDragAsThePlatformSendsThem) {
    // Through the window system, as a real pointer: the press goes to the
    // label under it, and the moves and the release follow the pressed label.
    QWindow* w = window->windowHandle();
    ASSERT_NE(w, nullptr);
    const auto inWindow = [this](QWidget* x, QPoint p) { return x->mapTo(window.get(), p); };
    QTest::mousePress(w, Qt::LeftButton, {}, inWindow(source, centre(source)));
    QTest::mouseMove(w, inWindow(slot, {4, 4}));
    QTest::mouseMove(w, inWindow(slot, centre(slot)));
    EXPECT_TRUE(drag.dragging());
    EXPECT_EQ(back(slot), vbColor(kSource));
    QTest::mouseRelease(w, Qt::LeftButton, {}, inWindow(slot, centre(slot)));
    ASSERT_EQ(drops.size(), 1);
    EXPECT_EQ(drops[0], qMakePair(slot, source));
    EXPECT_FALSE(drag.dragging());
}

TEST_F(DragDropTest, HoverTakesTheSourceColourOnEnteringAndTheNormalColourOnLeaving) {
    press(source);
    moveOver(source, window.get(), {150, 300});
    moveOver(source, slot, {5, 5});
    EXPECT_EQ(back(slot), vbColor(kSource));
    moveOver(source, slot, {20, 10});  // within the slot: no change
    EXPECT_EQ(back(slot), vbColor(kSource));
    moveOver(source, slot, {70, 10});  // out again
    EXPECT_EQ(back(slot), vbColor(kNormal));
    moveOver(source, slot, {1, 1});
    EXPECT_EQ(back(slot), vbColor(kSource));
    release(source, slot, {1, 1});
    EXPECT_EQ(back(slot), vbColor(kNormal));  // the drag's colour goes with the drag
    using H = DragDrop::Hover;
    const QList<QPair<QString, H>> expected{{"slot", H::Enter}, {"slot", H::Over}, {"slot", H::Leave},
                                            {"slot", H::Enter}, {"slot", H::Leave}};
    EXPECT_EQ(hovers, expected);

    // A fixed hover colour in place of the source's.
    drag.setHoverColours(0xC0C0C0, 0xE0E0E0);
    press(other);
    moveOver(other, slot, {5, 5});
    EXPECT_EQ(back(slot), vbColor(0xC0C0C0));
    drag.cancel();
    EXPECT_EQ(back(slot), vbColor(0xE0E0E0));
    release(other, slot, {5, 5});
    EXPECT_TRUE(drops.size() == 1 && outside.isEmpty());  // a cancelled drag drops nothing
}

TEST_F(DragDropTest, WhatDoesNotStartADrag) {
    struct Case {
        const char* name;
        Qt::MouseButton button;
        bool enabled;
    } cases[] = {{"right button", Qt::RightButton, true}, {"disabled source", Qt::LeftButton, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source->setEnabled(c.enabled);
        press(source, c.button);
        moveOver(source, slot, {5, 5});
        EXPECT_FALSE(drag.dragging());
        release(source, slot, {5, 5}, c.button);
        EXPECT_TRUE(drops.isEmpty());
        source->setEnabled(true);
    }
    // A click without a move drops nothing; a target is not a source.
    QTest::mouseClick(source, Qt::LeftButton);
    QTest::mousePress(slot, Qt::LeftButton);
    QTest::mouseMove(slot, {3, 3});
    QTest::mouseRelease(slot, Qt::LeftButton);
    EXPECT_FALSE(drag.dragging());
    EXPECT_TRUE(drops.isEmpty() && outside.isEmpty());

    // Where the type asks for it, a press with any button starts the drag.
    drag.setStartOnPress(true);
    press(source, Qt::RightButton);
    EXPECT_TRUE(drag.dragging());
    drag.cancel();
    QTest::mouseRelease(source, Qt::RightButton);
    EXPECT_FALSE(drag.dragging());
}

TEST_F(DragDropTest, TargetsInAScrolledFrameAreHitWhereTheyAreSeen) {
    auto* area = new QScrollArea(window.get());
    area->setGeometry(300, 10, 200, 150);
    auto* inner = new QWidget;
    inner->resize(180, 1000);
    QLabel* deep = makeLabel(inner, "deep", {20, 400, 100, 20}, kNormal);
    QLabel* top = makeLabel(inner, "top", {20, 10, 100, 20}, kNormal);
    area->setWidget(inner);
    area->show();
    QTest::qWait(0);
    drag.addTarget(deep);
    drag.addTarget(top);
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(350);  // deep now stands at 50 in the viewport; top is scrolled away

    const QPoint seen = deep->mapToGlobal(QPoint(10, 10));
    EXPECT_EQ(drag.targetAt(seen), deep);
    EXPECT_EQ(drag.targetAt(area->viewport()->mapToGlobal(QPoint(30, 400 + 10))), nullptr);  // its unscrolled place
    EXPECT_EQ(drag.targetAt(top->mapToGlobal(QPoint(10, 10))), nullptr);  // outside the viewport: hidden

    press(source);
    moveOver(source, deep, {10, 10});
    release(source, deep, {10, 10});
    ASSERT_EQ(drops.size(), 1);
    EXPECT_EQ(drops[0].first, deep);
}

TEST_F(DragDropTest, TargetsOnAMovedPictureAndTargetsDestroyedMidDrag) {
    // A picture scrolled by moving it within its frame (negative top).
    auto* frame = new QWidget(window.get());
    frame->setGeometry(20, 200, 200, 100);
    auto* picture = new QWidget(frame);
    picture->setGeometry(0, -150, 400, 400);
    QLabel* spot = makeLabel(picture, "spot", {40, 180, 60, 20}, kNormal);  // seen at 30 in the frame
    frame->show();
    QTest::qWait(0);
    drag.addTarget(spot);
    press(source);
    moveOver(source, frame, {50, 35});
    EXPECT_EQ(drag.hoveredTarget(), spot);
    delete spot;  // its question was cleared meanwhile
    moveOver(source, frame, {50, 36});
    EXPECT_EQ(drag.hoveredTarget(), nullptr);
    release(source, frame, {50, 36});
    EXPECT_TRUE(drops.isEmpty());
    EXPECT_EQ(outside.size(), 1);
}

}  // namespace
