#pragma once

#include <QObject>
#include <QTimer>

// A timer with an Enabled switch and an Interval that restarts the countdown on every put.
class FormTimer : public QObject
{
    Q_OBJECT

public:
    // The drill's reveal must come on time, hence precise by default.
    explicit FormTimer(QObject *parent = nullptr, Qt::TimerType type = Qt::PreciseTimer);

    bool enabled() const { return m_timer.isActive(); }
    // Enabling a running timer leaves its countdown alone.
    void setEnabled(bool enabled);

    int interval() const { return m_interval; }
    // Stored as given; zero and below fire at the next turn of the event loop.
    void setInterval(int milliseconds);

    // Milliseconds left until the next firing, -1 when disabled.
    int remainingTime() const { return m_timer.remainingTime(); }

signals:
    void timer();

private:
    void start();

    QTimer m_timer;
    int m_interval = 0;
};
