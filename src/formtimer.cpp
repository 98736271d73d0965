#include "formtimer.h"

#include <algorithm>

FormTimer::FormTimer(QObject *parent, Qt::TimerType type)
    : QObject(parent)
{
    m_timer.setTimerType(type);
    connect(&m_timer, &QTimer::timeout, this, &FormTimer::timer);
}

void FormTimer::setEnabled(bool enabled)
{
    if (!enabled)
        m_timer.stop();
    else if (!m_timer.isActive())
        start();
}

void FormTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    if (m_timer.isActive())
        start();
}

void FormTimer::start()
{
    // QTimer refuses negative intervals and would never fire.
    m_timer.start(std::max(m_interval, 0));
}
