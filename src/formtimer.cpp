#include "formtimer.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSocketNotifier>

#include <algorithm>
#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

FormTimer::FormTimer(QObject *parent, Qt::TimerType type)
    : QObject(parent)
{
    m_timer.setTimerType(type);
    connect(&m_timer, &QTimer::timeout, this, &FormTimer::fire);

#ifdef Q_OS_LINUX
    if (type == Qt::PreciseTimer) {
        m_kernelTimer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        // Without one, the QTimer does the work.
        if (m_kernelTimer >= 0) {
            m_kernelTimerNotifier = new QSocketNotifier(m_kernelTimer, QSocketNotifier::Read, this);
            connect(m_kernelTimerNotifier, &QSocketNotifier::activated, this, &FormTimer::kernelTimerExpired);
        }
    }
#endif
}

FormTimer::~FormTimer()
{
    // The event loop must stop watching the descriptor before it is closed.
    delete m_kernelTimerNotifier;
#ifdef Q_OS_LINUX
    if (m_kernelTimer >= 0)
        close(m_kernelTimer);
#endif
}

void FormTimer::setEnabled(bool enabled)
{
    if (!enabled)
        stop();
    else if (!this->enabled())
        start();
}

void FormTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    if (enabled())
        start();
}

int FormTimer::remainingTime() const
{
#ifdef Q_OS_LINUX
    if (m_kernelTimerActive) {
        itimerspec left{};
        timerfd_gettime(m_kernelTimer, &left);
        const qint64 nanoseconds = qint64(left.it_value.tv_sec) * 1'000'000'000 + left.it_value.tv_nsec;
        return int((nanoseconds + 999'999) / 1'000'000);
    }
#endif
    return m_timer.remainingTime();
}

void FormTimer::start()
{
    if (m_kernelTimer >= 0 && m_interval > 0) {
        m_timer.stop();
        setKernelTimer(qint64(m_interval) * 1'000'000);
        m_kernelTimerActive = true;
        return;
    }
    if (m_kernelTimerActive) {
        setKernelTimer(0);
        m_kernelTimerActive = false;
    }
    // QTimer refuses negative intervals and would never fire.
    m_timer.start(std::max(m_interval, 0));
}

void FormTimer::stop()
{
    m_timer.stop();
    if (m_kernelTimerActive) {
        setKernelTimer(0);
        m_kernelTimerActive = false;
    }
}

// Zero disarms; any other value arms a timer that repeats at that period. Either way the
// expirations not yet read are dropped.
void FormTimer::setKernelTimer([[maybe_unused]] qint64 nanoseconds)
{
#ifdef Q_OS_LINUX
    itimerspec setting{};
    setting.it_value.tv_sec = time_t(nanoseconds / 1'000'000'000);
    setting.it_value.tv_nsec = long(nanoseconds % 1'000'000'000);
    setting.it_interval = setting.it_value;
    timerfd_settime(m_kernelTimer, 0, &setting, nullptr);
#endif
}

void FormTimer::kernelTimerExpired()
{
#ifdef Q_OS_LINUX
    // Nothing to read when the timer was stopped or restarted after it became readable.
    std::uint64_t expirations = 0;
    if (read(m_kernelTimer, &expirations, sizeof expirations) != qint64(sizeof expirations))
        return;
    // Like a QTimer, one firing however many periods a busy event loop let pass.
    fire();
#endif
}

// Like a QTimer, a firing that falls due while the last one is still handled is dropped;
// the countdown goes on. Also like a QTimer, a handler may delete the timer: after the
// signal, nothing of a deleted one is touched.
void FormTimer::fire()
{
    if (m_firing)
        return;
    m_firing = true;
    const QPointer alive(this);
    const auto done = qScopeGuard([this, alive] {
        if (alive)
            m_firing = false;
    });
    emit timer();
}
