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

    // Where a step asked for (from the step shown now) is really shown: the
    // frame moves a step inside a tool's use to its edge, so the use comes and
    // goes as one step. None by default.
    using StepSnap = std::function<int(int step, int from)>;
    void SetStepSnap(StepSnap snap) { m_fnSnap = std::move(snap); }

public slots:
    void SetStep(int step);
    void First() { SetStep(1); }
    void Previous() { SetStep(m_nStep - 1); }
    void Next() { SetStep(m_nStep + 1); }
    void Last() { SetStep(m_nCount); }
    void SetPlaying(bool playing);

signals:
    void StepChanged(int step);
    void PlayingChanged(bool playing);

private:
    void Advance();

    QSlider* m_pSlider;
    QTimer* m_pTimer;
    int m_nStep = 0;
    int m_nCount = 0;
    StepSnap m_fnSnap;
};
