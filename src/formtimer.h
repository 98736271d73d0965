#pragma once

#include <QObject>
#include <QTimer>

class QSocketNotifier;

// A timer with an Enabled switch and an Interval that restarts the countdown on every put.
class FormTimer : public QObject
{
    Q_OBJECT

public:
    // The drill's reveal must come on time, hence precise by default.
    explicit FormTimer(QObject *parent = nullptr, Qt::TimerType type = Qt::PreciseTimer);
    ~FormTimer() override;

    bool enabled() const { return m_kernelTimerActive || m_timer.isActive(); }
    // Enabling a running timer leaves its countdown alone.
    void setEnabled(bool enabled);

    int interval() const { return m_interval; }
    // Stored as given; zero and below fire at the next turn of the event loop.
    void setInterval(int milliseconds);

    // Milliseconds left until the next firing, -1 when disabled.
    int remainingTime() const;

signals:
    void timer();

private:
    void start();
    void stop();
    void kernelTimerExpired();
    void fire();
    void setKernelTimer(qint64 nanoseconds);

    QTimer m_timer;
    int m_interval = 0;
    // True while the handlers of timer() run.
    bool m_firing = false;

    // Qt's event loop sleeps whole milliseconds, rounded up from the moment it goes to sleep,
    // so a precise QTimer armed before a repaint comes most of a millisecond late. A timer of
    // the kernel's, watched like a socket, wakes the loop on time; positive precise intervals
    // use it where there is one.
    int m_kernelTimer = -1;
    QSocketNotifier *m_kernelTimerNotifier = nullptr;
    bool m_kernelTimerActive = false;
};
