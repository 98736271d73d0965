/*
 * Declares the drill window: it asks for its settings through Dialogs, draws two digits from a
 * RandomSource, and shows their difference when the FormTimer fires; the three handlers share
 * WindowState, which tests read through state().
 */
#pragma once

#include "formtimer.h"
#include "ui_ulmifor.h"

#include <QWidget>

#include <cstdint>

class Dialogs;
class RandomSource;

// What the three handlers share; all 0 when the window opens.
struct WindowState
{
    std::int16_t whole = 0;
    std::int16_t part = 0;
    std::int16_t lowerBound = 0;
    std::int16_t upperBound = 0;
    std::int16_t delayMs = 0;
};

class Ulmifor : public QWidget
{
    Q_OBJECT

public:
    Ulmifor(Dialogs &dialogs, RandomSource &random, QWidget *parent = nullptr,
            Qt::TimerType timerType = Qt::PreciseTimer);

    const WindowState &state() const { return m_state; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void command1Click();
    void command2Click();
    void timer1Timer();

    template <typename Handler>
    void reportErrors(Handler handler);

    Ui::Ulmifor ui;
    FormTimer m_timer1;
    WindowState m_state;
    // Held by reference, so both must outlive the window.
    Dialogs &m_dialogs;
    RandomSource &m_random;
};
