#pragma once

#include "platform/clock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace velora::test {

// A clock that stands still until the test moves it.
class FakeClock : public Clock {
public:
    QDateTime current{QDate(2024, 1, 15), QTime(10, 0)};

    QDateTime now() const override { return current; }
    void set(const QDateTime& t) { current = t; }
    void set(const QDate& d, const QTime& t = QTime(0, 0)) { current = QDateTime(d, t); }
    void advanceMs(qint64 ms) { current = current.addMSecs(ms); }
};

} // namespace velora::test
