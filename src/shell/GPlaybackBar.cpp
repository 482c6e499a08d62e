/*
 * Every change of step, whether from the slider, a slot, a new count or the timer, passes through
 * Go, which clamps it, asks the mover, sets the slider and emits StepChanged only when the number
 * differs. The timer calls Advance while playing, and its running state is the only record of
 * playing. Steps run from 1 to the count, with 0 standing for an empty bar.
 */
#include "GPlaybackBar.h"

#include <QAction>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <algorithm>

#include "CommandTable.h"
#include "EPlayback.h"

namespace {
const QString kIntervalKey = QStringLiteral("Settings/PlaybackInterval");
constexpr int kSliderWidth = 200;
}  // namespace

GPlaybackBar::GPlaybackBar(QWidget* parent) : GToolBar(tr("Playback"), QStringLiteral("PlaybackBar"), parent)
{
    m_pSlider = new QSlider(Qt::Horizontal, this);
    m_pSlider->setObjectName(QStringLiteral("PlaybackSlider"));
    m_pSlider->setFocusPolicy(Qt::StrongFocus);
    m_pSlider->setMinimumWidth(kSliderWidth);
    m_pSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pSlider->setPageStep(1);
    m_pSlider->setTickPosition(QSlider::NoTicks);
    connect(m_pSlider, &QSlider::valueChanged, this, &GPlaybackBar::SetStep);

    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(std::clamp(ProfileSettings().value(kIntervalKey, kPlaybackIntervalDefault).toInt(),
                                     kPlaybackIntervalLeast, kPlaybackIntervalMost));
    connect(m_pTimer, &QTimer::timeout, this, &GPlaybackBar::Advance);
    SetStepCount(0);
}

void GPlaybackBar::AddControls(QAction* first, QAction* previous, QAction* play, QAction* next, QAction* last)
{
    addAction(first);
    addAction(previous);
    addWidget(m_pSlider);
    addAction(next);
    addAction(last);
    addSeparator();
    addAction(play);
}

bool GPlaybackBar::IsPlaying() const
{
    return m_pTimer->isActive();
}

void GPlaybackBar::SetStepCount(int count)
{
    count = std::max(count, 0);
    // Read before the count changes: at 5 of 5 a count of 7 moves to 7, while at 3 of 5 it stays
    // at 3.
    const bool atEnd = IsAtEnd();
    m_nCount = count;
    {
        // setRange may move the slider's value, which would enter Go with a step nobody asked for.
        const QSignalBlocker block(m_pSlider);
        m_pSlider->setRange(std::min(1, count), count);
        m_pSlider->setEnabled(count > 1);
    }
    SetStep(atEnd ? count : std::min(m_nStep, count));
}

void GPlaybackBar::Go(Move move, int step)
{
    step = std::clamp(step, std::min(1, m_nCount), m_nCount);
    if (m_fnMove && step > 0)
        step = std::clamp(m_fnMove(move, step), std::min(1, m_nCount), m_nCount);
    {
        // Set even when the step stays: a slider dragged to 4 goes back to 3 if the mover answers
        // 3.
        const QSignalBlocker block(m_pSlider);
        m_pSlider->setValue(step);
    }
    if (step == m_nStep)
        return;
    m_nStep = step;
    emit StepChanged(step);
}

int GPlaybackBar::Interval() const
{
    return m_pTimer->interval();
}

void GPlaybackBar::SetInterval(int milliseconds)
{
    m_pTimer->setInterval(std::clamp(milliseconds, kPlaybackIntervalLeast, kPlaybackIntervalMost));
}

void GPlaybackBar::SetPlaying(bool playing)
{
    if (playing == IsPlaying())
        return;
    if (playing) {
        // Playing from the end starts again at the beginning.
        if (IsAtEnd())
            First();
        m_pTimer->start();
    } else {
        m_pTimer->stop();
    }
    emit PlayingChanged(playing);
}

void GPlaybackBar::Advance()
{
    // Stops in the same tick that reaches the last step, without waiting another interval.
    Next();
    if (IsAtEnd())
        SetPlaying(false);
}
