#pragma once
// Dragging option labels onto target labels with plain mouse events: a press
// on a source, moves with the left button held, a release. While a drag runs
// a floating copy of the source follows the pointer over the source's window,
// the target under the pointer is told when the pointer enters, moves over
// and leaves it, and the release drops the source on that target (or on
// nothing). No nested event loop runs, so the exam clock keeps ticking and
// can end the exam in the middle of a drag; cancel() then ends the drag.
//
// The hit test maps the pointer into each target's own coordinates and keeps
// only the part of the target that its ancestors show, so targets on a
// scrolled picture or in a scrolled frame are found where they are seen.
//
// The component owns nothing but its floating label: sources and targets
// stay the type's controls and may be destroyed at any time.

#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVector>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

class DragDrop : public QObject {
    Q_OBJECT
public:
    enum class Hover { Enter, Over, Leave };

    explicit DragDrop(QObject* parent = nullptr);
    ~DragDrop() override;

    // Sources start drags; targets take drops. A control added twice counts once.
    void addSource(QLabel* source);
    void addTarget(QLabel* target);
    // Forgets every source and target (and ends a drag without a drop).
    void clear();

    // When on, a press with any button starts the drag at once; when off (the
    // default), the first move with only the left button held starts it.
    void setStartOnPress(bool on) { m_startOnPress = on; }

    // Hover colours: a target the pointer enters takes `over` (the dragged
    // source's own background when none) and goes back to `normal` when the
    // pointer leaves it or the drag ends. Without this call targets keep
    // their colours and only onHover is told.
    void setHoverColours(std::optional<std::uint32_t> over, std::uint32_t normal);

    // The drop of `source` on `target`.
    std::function<void(QLabel* target, QLabel* source)> onDrop;
    // A release that found no target.
    std::function<void(QLabel* source)> onDropOutside;
    // The pointer entered, moved over or left `target` while dragging `source`;
    // `at` in the target's coordinates.
    std::function<void(QLabel* target, Hover state, QPoint at)> onHover;

    bool dragging() const { return m_source != nullptr; }
    QLabel* hoveredTarget() const { return m_hover; }
    // The label that follows the pointer while dragging (null otherwise).
    QLabel* floatingLabel() const { return m_floating; }
    // Ends a drag without a drop.
    void cancel();

    // The shown target whose visible part holds the global point, if any
    // (the last added wins where targets overlap).
    QLabel* targetAt(QPoint global) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(QLabel* source, QPoint global);
    void moveTo(QPoint global);
    void finish(QPoint global);
    void setHover(QLabel* target, QPoint global);
    void endDrag();

    QVector<QPointer<QLabel>> m_sources;
    QVector<QPointer<QLabel>> m_targets;
    QPointer<QLabel> m_source;    // dragged now
    QPointer<QLabel> m_pressed;   // pressed, not yet dragged
    QPointer<QLabel> m_hover;     // target under the pointer
    QPointer<QLabel> m_floating;  // follows the pointer
    QPoint m_grab;                // the pointer within the source at the press
    bool m_startOnPress = false;
    bool m_colours = false;
    std::optional<std::uint32_t> m_over;
    std::uint32_t m_normal = 0;
};
