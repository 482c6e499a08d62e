#pragma once

#include <functional>

#include "GToolBar.h"

class QSlider;
class QTimer;

// Playback: a slider over the steps 1..N with first, previous, next, last and
// Play/Pause. It only keeps which step is shown; the frame decides what that
// means for the view, the panel and the commands. Play adds one step per
// interval and pauses at the last one.
class GPlaybackBar : public GToolBar {
    Q_OBJECT
public:
    explicit GPlaybackBar(QWidget* parent = nullptr);

    // The bar's controls: the command actions around the slider.
    void AddControls(QAction* first, QAction* previous, QAction* play, QAction* next, QAction* last);

    int Step() const { return m_nStep; }
    int StepCount() const { return m_nCount; }
    bool IsAtEnd() const { return m_nStep >= m_nCount; }
    bool IsPlaying() const;
    QSlider* Slider() const { return m_pSlider; }

    // A new number of steps: a bar at the end stays at the end, one before it
    // keeps its step where it still exists.
    void SetStepCount(int count);

    // Milliseconds from one step to the next while playing ("Settings/
    // PlaybackInterval", one second unless set).
    int Interval() const;
    void SetInterval(int milliseconds);

    // How the bar moves: to the first, back, forward, to the last, or to a
    // step asked for (the slider's).
    enum class Move { kFirst, kBack, kForward, kLast, kTo };
    // Where a move lands, `step` being where it would land one step at a
    // time: the frame asks the session, which shows a tool's use whole.
    // None by default.
    using StepMover = std::function<int(Move move, int step)>;
    void SetStepMover(StepMover mover) { m_fnMove = std::move(mover); }

public slots:
    void SetStep(int step) { Go(Move::kTo, step); }
    void First() { Go(Move::kFirst, 1); }
    void Previous() { Go(Move::kBack, m_nStep - 1); }
    void Next() { Go(Move::kForward, m_nStep + 1); }
    void Last() { Go(Move::kLast, m_nCount); }
    void SetPlaying(bool playing);

signals:
    void StepChanged(int step);
    void PlayingChanged(bool playing);

private:
    void Go(Move move, int step);
    void Advance();

    QSlider* m_pSlider;
    QTimer* m_pTimer;
    int m_nStep = 0;
    int m_nCount = 0;
    StepMover m_fnMove;
};
